// The checker's fingerprint routine over a set of packages, in-process: the median time of one
// pass over the whole set, per package, or the peak memory of one pass.
#include "bench_support.h"
#include "checker_form.h"
#include "memory_stream.h"
#include "checker_sign.h"

#include <cstdio>
#include <fstream>

using namespace checker;

namespace {

// The long form has no window to resize here.
class BenchCheckerForm : public TCheckerForm {
 public:
  void ShowLongForm() override {}
};

std::vector<std::string> ReadList(const std::string& listFile) {
  std::vector<std::string> paths;
  std::ifstream in(listFile);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) paths.push_back(line.substr(0, line.find('\t')));
  return paths;
}

}  // namespace

int main(int argc, char** argv) {
  const BenchOptions options = ParseBenchOptions(argc, argv, "<list of APK paths>");
  if (options.rest.size() != 1) return 2;
  const std::vector<std::string> apks = ReadList(options.rest[0]);
  if (apks.empty()) {
    std::fprintf(stderr, "bench_checker: no packages in %s\n", options.rest[0].c_str());
    return 1;
  }
  SilentUser user;
  plat::SetUserServices(&user);
  BenchCheckerForm form;
  TMemoryStream buffer;

  int blank = 0;
  const auto pass = [&] {
    for (const std::string& apk : apks) {
      std::string result;
      GetApkMD5Sign(form, buffer, apk, result);
      if (result.empty()) ++blank;
    }
  };
  if (options.memory) {
    ReportMemory(pass);
  } else {
    const double seconds = MedianSeconds(options.warmup, options.runs, pass);
    PrintFigure("packages", static_cast<double>(apks.size()));
    PrintFigure("median_s_per_apk", seconds / static_cast<double>(apks.size()));
  }
  // Every package of the set is signed: an empty fingerprint is a failure, not a figure.
  if (blank > 0) {
    std::fprintf(stderr, "bench_checker: %d empty fingerprints\n", blank);
    return 1;
  }
  return 0;
}
