// The inspector's file digest (the MD5 thread's routine) on one file, in-process: the median
// time and throughput, or the peak memory of one digest.
#include "file_digest.h"
#include "bench_support.h"

#include <cstdio>
#include <sys/stat.h>

using namespace inspector;

int main(int argc, char** argv) {
  const BenchOptions options = ParseBenchOptions(argc, argv, "<file>");
  if (options.rest.size() != 1) return 2;
  const std::string& path = options.rest[0];
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    std::perror(path.c_str());
    return 1;
  }
  std::string digest;
  const auto once = [&] { digest = FileMD5(path); };
  if (options.memory) {
    ReportMemory(once);
  } else {
    const double seconds = MedianSeconds(options.warmup, options.runs, once);
    PrintFigure("median_s", seconds);
    PrintFigure("mib_per_s", static_cast<double>(info.st_size) / (1 << 20) / seconds);
  }
  if (digest.size() != 32) return 1;
  return 0;
}
