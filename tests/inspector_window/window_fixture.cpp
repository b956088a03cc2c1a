// The program folder of the test process, and the windows of the tests, kept until the test
// program ends.
#include "window_fixture.h"

#include <memory>

using namespace inspector;

namespace window_test {
namespace {

class Keeper : public ::testing::Environment {
 public:
  // A copy of the test folder's companions in a folder of this process.
  void SetUp() override {
    folder = std::make_unique<ScratchFolder>();
    for (const char* companion : {"7z.dll", "aapt.exe", "openssl.exe"}) {
      const std::string copy = folder->Copy(std::string(TESTBIN_DIR) + "/" + companion, companion);
      std::filesystem::permissions(copy, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    }
    plat::testing::OverrideProgramFolder(folder->Path());
  }
  void TearDown() override {
    StopMD5Threads();
    windows.clear();
    plat::testing::OverrideProgramFolder("");
    folder.reset();
  }
  std::unique_ptr<ScratchFolder> folder;
  std::vector<std::unique_ptr<TForm2>> windows;
};

Keeper* const keeper = static_cast<Keeper*>(::testing::AddGlobalTestEnvironment(new Keeper));

}  // namespace

TForm2& NewWindow(std::vector<std::string> params) {
  keeper->windows.push_back(std::make_unique<TForm2>(std::move(params)));
  return *keeper->windows.back();
}

}  // namespace window_test
