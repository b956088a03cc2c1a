// A child program for the runner tests, installed beside them as runner_child.exe. Each
// argument is one action:
//   out=N     N bytes of the pattern abc...z abc... on standard output
//   hex=HH..  the given bytes on standard output
//   err=TEXT  TEXT on standard error
//   stdin     "pipe" on standard output when standard input is a pipe, else "other"
//   touch=P   creates the file P holding "done", as the last thing before ending
//   exit=N    ends with exit code N (default 0)
//   term      ends by the signal SIGTERM
//   hang      waits for ever after printing
// All standard output is written with one write call at the end, so that the runner finds it
// in the pipe at one poll.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) std::_Exit(99);
    done += static_cast<size_t>(written);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::string err;
  int exitCode = 0;
  bool term = false;
  bool hang = false;
  std::string touch;
  for (int i = 1; i < argc; ++i) {
    const std::string action = argv[i];
    const auto value = action.substr(action.find('=') + 1);
    if (action.starts_with("out=")) {
      for (long n = 0; n < std::stol(value); ++n) out += static_cast<char>('a' + n % 26);
    } else if (action.starts_with("hex=")) {
      for (size_t k = 0; k + 1 < value.size(); k += 2)
        out += static_cast<char>(std::stoi(value.substr(k, 2), nullptr, 16));
    } else if (action.starts_with("err=")) {
      err += value;
    } else if (action == "stdin") {
      struct stat info;
      out += fstat(STDIN_FILENO, &info) == 0 && S_ISFIFO(info.st_mode) ? "pipe" : "other";
    } else if (action.starts_with("touch=")) {
      touch = value;
    } else if (action.starts_with("exit=")) {
      exitCode = std::stoi(value);
    } else if (action == "term") {
      term = true;
    } else if (action == "hang") {
      hang = true;
    } else {
      return 97;
    }
  }
  WriteAll(STDOUT_FILENO, out);
  WriteAll(STDERR_FILENO, err);
  if (!touch.empty()) {
    FILE* file = std::fopen(touch.c_str(), "w");
    if (!file) return 98;
    std::fputs("done", file);
    std::fclose(file);
  }
  if (term) raise(SIGTERM);
  while (hang) pause();
  return exitCode;
}
