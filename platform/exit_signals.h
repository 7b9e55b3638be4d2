#pragma once
// SIGINT and SIGTERM end a run as HOME does: the first sets the kit's quit, so that the frame
// under way finishes and the run writes what it writes at its end; a second ends the program at
// once, after removing the temporary files of output that is not yet complete.

// Installs the handlers; the back end must not install its own.
void catch_exit_signals();
// The signal that asked the run to end, or 0.
int exit_signal();

// A file a second signal removes before the program ends, until it is let go. The path's bytes
// must stay in place and unchanged until then.
void remove_at_a_second_signal(const char* path);
void keep_at_a_second_signal(const char* path);
