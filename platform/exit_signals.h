#pragma once
// SIGINT, SIGTERM and SIGHUP (a closed terminal) end a run as HOME does: the first sets the kit's
// quit, so that the frame under way finishes and the run writes what it writes at its end; a
// second ends the program at once, after removing the temporary files of output that is not yet
// complete. SIGPIPE (the reader of the log or the trace went away) ends the run in the same way,
// as a closed output: the write fails, and the SIGPIPE of each later write changes nothing.

// Installs the handlers; the back end must not install its own.
void catch_exit_signals();
// The signal that asked the run to end, or 0.
int exit_signal();

// How many files a second signal can remove: the most output under way at once.
constexpr unsigned most_unfinished_files = 64;

// A file a second signal removes before the program ends, until it is let go. The path's bytes
// must stay in place and unchanged until then.
void remove_at_a_second_signal(const char* path);
void keep_at_a_second_signal(const char* path);
// Whether a second signal is ending the program: output begun now would outlive it.
bool ending_at_once();
