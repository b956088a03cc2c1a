// DefaultApplication and SetDefaultApplication through xdg-mime, found on PATH.
#include "desktop_defaults.h"

#include "platform_error.h"
#include "process.h"

#include <cerrno>
#include <vector>

namespace plat {
namespace {

struct ToolRun {
  bool ran = false;
  uint32_t exitCode = 0;
  std::string output;  // standard output and standard error
};

ToolRun RunXdgMime(const std::vector<std::string>& arguments) {
  ToolRun run;
  const std::string tool = FindInPath("xdg-mime");
  if (tool.empty()) return run;
  std::vector<std::string> argv{"xdg-mime"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  auto child = ChildProcess::Start(tool, argv, ChildStreams::OnePipe);
  if (!child) return run;
  char buffer[4096];
  for (size_t got; (got = child->Read(buffer, sizeof buffer)) > 0;) run.output.append(buffer, got);
  run.exitCode = child->Wait();
  run.ran = true;
  return run;
}

}  // namespace

std::string DefaultApplication(const std::string& mimeType) {
  const ToolRun run = RunXdgMime({"query", "default", mimeType});
  if (!run.ran || run.exitCode != 0) return {};
  std::string entry = run.output;
  while (!entry.empty() && (entry.back() == '\n' || entry.back() == ' ')) entry.pop_back();
  // One desktop entry's file name, nothing else.
  if (!entry.ends_with(".desktop") || entry.find_first_of("/ \t\n") != std::string::npos) return {};
  return entry;
}

void SetDefaultApplication(const std::string& entry, const std::string& mimeType) {
  const ToolRun run = RunXdgMime({"default", entry, mimeType});
  if (!run.ran) throw PlatformError(ENOENT, "Cannot run", "xdg-mime");
  if (run.exitCode != 0) throw PlatformError(EIO, "xdg-mime cannot make the default", entry);
}

}  // namespace plat
