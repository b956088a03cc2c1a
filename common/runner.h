// The console tool runner of both programs: runs a tool as a child process and hands what it
// prints to a sink (RunAndCapture), or runs it and waits for its exit code (RunAndWait).
// Both block the calling thread until the child has ended; neither has a time limit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Receives one chunk of the child's output: at most 2400 bytes (plus at most three bytes of a
// UTF-8 character carried over from the chunk before), ended by a zero byte. The pointer is
// valid only during the call.
using TOutputSink = std::function<void(const char* chunk)>;

// Runs `program` (a bare name such as "aapt", found by the program search: program folder,
// current folder, PATH; ".exe" appended to a name without extension) with `arguments`, its
// standard output and standard error on one pipe. Every byte it prints reaches `sink`, in
// order, on the calling thread, before the call returns; no UTF-8 character is split between
// two chunks. When the program cannot be started the sink is never called. An error thrown by
// the sink passes out after the child has been reaped.
void RunAndCapture(const std::string& program, const std::vector<std::string>& arguments,
                   const TOutputSink& sink);

// Runs `commandLine` (element 0 the program, by full path or found by the program search) and
// waits for it; returns its exit code, or 0 when it cannot be started. `showState` is the
// Windows show command of the new console window; there is no console window here, so it is
// accepted and ignored. The child's standard streams are the null device, as the console it
// would have had there is seen by no one.
uint32_t RunAndWait(const std::vector<std::string>& commandLine, uint16_t showState);

// The show state every caller passes.
constexpr uint16_t SW_HIDE = 0;
