// RunAndCapture and RunAndWait over the platform's child processes: the program search, one
// pipe for the child's output, a poll every 100 ms and chunks of at most 2400 bytes.
#include "runner.h"

#include "process.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kChunkSize = 2400;
constexpr int kPollMilliseconds = 100;
// The most bytes of one UTF-8 character that can be held back for the next chunk.
constexpr size_t kMaxCarry = 3;

// The number of bytes at the end of `data` that begin a UTF-8 character whose remaining bytes
// have not been read yet. Those are held back, so that every chunk that a sink decodes by itself
// holds whole characters only. Bytes that cannot begin a longer character are not held.
size_t IncompleteTail(const char* data, size_t size) {
  for (size_t back = 1; back <= std::min(size, kMaxCarry); ++back) {
    const auto byte = static_cast<unsigned char>(data[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back for its lead
    const size_t length = byte >= 0xF8 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

void RunAndCapture(const std::string& program, const std::vector<std::string>& arguments,
                   const TOutputSink& sink) {
  const std::string path = plat::FindProgram(program);
  if (path.empty()) return;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::optional<plat::ChildProcess> child =
      plat::ChildProcess::Start(path, argv, plat::ChildStreams::OnePipe);
  if (!child) return;

  // `read` holds the carried bytes followed by the bytes of one read; `chunk` what the sink gets.
  char read[kMaxCarry + kChunkSize];
  char chunk[kMaxCarry + kChunkSize + 1];
  size_t carried = 0;
  const auto hand = [&](size_t count) {
    std::memcpy(chunk, read, count);
    chunk[count] = '\0';
    std::memmove(read, read + count, carried);
    sink(chunk);
  };

  bool ended;
  do {
    ended = child->WaitForEnd(kPollMilliseconds);
    // Read only what the pipe holds, so that no read waits; the poll that sees the end still
    // reads, so everything printed before the end is handed on.
    size_t left = child->BytesHeld();
    while (left > 0) {
      const size_t got = child->Read(read + carried, std::min(left, kChunkSize));
      if (got == 0) break;
      left -= got;
      const size_t filled = carried + got;
      carried = IncompleteTail(read, filled);
      if (filled > carried) hand(filled - carried);
    }
  } while (!ended);
  // An incomplete character at the very end is still output of the child.
  if (carried > 0) {
    const size_t count = carried;
    carried = 0;
    hand(count);
  }
}

uint32_t RunAndWait(const std::vector<std::string>& commandLine, [[maybe_unused]] uint16_t showState) {
  if (commandLine.empty()) return 0;
  const std::string path = plat::FindProgram(commandLine.front());
  if (path.empty()) return 0;
  std::optional<plat::ChildProcess> child =
      plat::ChildProcess::Start(path, commandLine, plat::ChildStreams::NullDevice);
  return child ? child->Wait() : 0;
}
