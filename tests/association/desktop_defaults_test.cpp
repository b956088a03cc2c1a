// The desktop's default application as GIO answers it in this process: after this process
// changed the desktop entries, once the watch made before the change has seen it.
#include "desktop_defaults.h"
#include "temp_data_home.h"

#include <gtest/gtest.h>

namespace {

std::string Entry(const char* mimeType) {
  return std::string("[Desktop Entry]\nType=Application\nName=A\nExec=/bin/true %f\nMimeType=") + mimeType + ";\n";
}

// An application of the user's outranks the system's once its folder's index names it. The
// index is written here, in this process, as update-desktop-database would write it.
TEST(DesktopDefaults, AChangeOfThisProcessIsSeenOnceTheWatchSawIt) {
  TempDataHome home;
  const std::string system = home.Folder() + "/system/applications", user = home.Folder() + "/applications";
  WriteText(system + "/theirs.desktop", Entry(plat::kApkMimeType));
  WriteText(system + "/mimeinfo.cache", std::string("[MIME Cache]\n") + plat::kApkMimeType + "=theirs.desktop;\n");
  WriteText(user + "/keep.desktop", "[Desktop Entry]\nType=Application\nName=K\nExec=/bin/true\n");
  ASSERT_EQ(plat::DefaultApplication(plat::kApkMimeType), "theirs.desktop");

  plat::DesktopEntriesWatch watch;
  WriteText(user + "/ours.desktop", Entry(plat::kApkMimeType));
  WriteText(user + "/mimeinfo.cache", std::string("[MIME Cache]\n") + plat::kApkMimeType + "=ours.desktop;\n");
  watch.AwaitChange();
  EXPECT_EQ(plat::DefaultApplication(plat::kApkMimeType), "ours.desktop");

  plat::SetDefaultApplication("theirs.desktop", plat::kApkMimeType);
  EXPECT_EQ(plat::DefaultApplication(plat::kApkMimeType), "theirs.desktop");
}

}  // namespace
