#pragma once
// Frame pacing's own state, reset when the kit is set up.

// Starts counting frames from 1 and vertical blanks from the back end's count now.
void restart_pacing();
