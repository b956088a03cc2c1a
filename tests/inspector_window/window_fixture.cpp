// The program folder of the test process, and the windows of the tests, kept until the test
// program ends.
#include "window_fixture.h"

#include <memory>

using namespace inspector;

namespace window_test {
namespace {

class Keeper : public ::testing::Environment {
 public:
  void SetUp() override { folder = std::make_unique<PrivateProgramFolder>(); }
  void TearDown() override {
    StopMD5Threads();
    windows.clear();
    folder.reset();
  }
  std::unique_ptr<PrivateProgramFolder> folder;
  std::vector<std::unique_ptr<TForm2>> windows;
};

Keeper* const keeper = static_cast<Keeper*>(::testing::AddGlobalTestEnvironment(new Keeper));

}  // namespace

TForm2& NewWindow(std::vector<std::string> params) {
  keeper->windows.push_back(std::make_unique<TForm2>(std::move(params)));
  return *keeper->windows.back();
}

}  // namespace window_test
