// The common body of the companion adapters: runs the system tool with the adapter's own
// arguments and standard input, passes its standard output and standard error on through a
// line filter each, and ends with the tool's exit code.
#pragma once

#include "line_filter.h"

// Runs `toolPath` with argv[1..] of the adapter and returns the exit code to end with: the
// tool's own, 128 plus the signal number when a signal ended it, 127 when it could not be run
// (with a message on standard error).
int RunAdapted(const char* toolPath, int argc, char** argv, const LineRule& rule);

// Replaces the adapter by `toolPath` with argv[1..] of the adapter, for a command whose output
// holds no line form to rewrite: the tool then has the adapter's own streams and exit code.
// Returns only when the tool cannot be run (127, with a message on standard error).
int ExecTool(const char* toolPath, int argc, char** argv);
