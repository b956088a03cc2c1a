// The association-changed notification: desktop entries that follow the .apk association of
// the registry store, and the Exec lines made from Windows command lines.
#include "desktop_entries.h"
#include "registry.h"
#include "temp_data_home.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Opens the key with creation allowed, so missing parents are made; ASSERT_TRUE in a void helper
// only returns from it, so a failed open skips the write and the calling test goes on.
void Set(const std::string& path, const std::string& value) {
  plat::Registry registry;
  ASSERT_TRUE(registry.OpenKey(path, true));
  registry.WriteDefaultString(value);
}

// The notification, then what the desktop does with its entries.
void Notify() {
  plat::DesktopEntriesChange change;
  plat::NotifyAssociationChanged(change);
  change.Finish();
}

// Only `.desktop` names are listed, which keeps mimeinfo.cache out, and they are sorted so the
// expected vectors do not depend on directory order.
std::vector<std::string> EntryFiles() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(plat::DesktopEntriesFolder()))
    if (entry.path().extension() == ".desktop") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each row traces one rule: "%1" becomes %f; a plain path loses its quotes; a space keeps them; a
// % in the program forces a /bin/sh wrapper with %% doubled; backslashes, quotes, $ and ` are
// escaped; a quote inside an argument requotes the whole argument; an empty "" stays.
TEST(DesktopExecLine, TurnsWindowsCommandLinesIntoExecValues) {
  const struct {
    const char* command;
    const char* exec;
  } rows[] = {
      {R"("/opt/pravina/pravina" "%1")", R"(/opt/pravina/pravina %f)"},
      {R"("/opt/my apps/pravina" copypname "%1")", R"("/opt/my apps/pravina" copypname %f)"},
      {R"("/opt/100%/pravina" "%1")", R"(/bin/sh -c "exec \\"\\$0\\" \\"\\$@\\"" /opt/100%%/pravina %f)"},
      {R"("/opt/q\"uote/pravina" "%1")", R"("/opt/q\\"uote/pravina" %f)"},
      {R"("/opt/end\\" "%1")", R"("/opt/end\\\\" %f)"},
      {R"("/opt/$x/a`b" "%1")", R"("/opt/\\$x/a\\`b" %f)"},
      {R"("C:\Program Files\Tool\tool.exe" "%1")", R"("C:\\\\Program Files\\\\Tool\\\\tool.exe" %f)"},
      {R"(/usr/bin/tool --name="a b" %1 "")", R"(/usr/bin/tool "--name=a b" %f "")"},
      {R"(tool a\"b c\\"d e")", R"(tool "a\\"b" "c\\\\d e")"},
  };
  for (const auto& row : rows) EXPECT_EQ(plat::DesktopExecLine(row.command), row.exec) << row.command;
}

// Only verbs with a command subkey get an entry, found under both "shell" and "Shell", so
// nocommand gets none; Other's verb is ignored because .apk names ApkFile, and
// someone-else.desktop must survive.
TEST(DesktopEntries, FollowTheVerbsOfTheProgIdThatApkNames) {
  TempDataHome home;
  Set(".apk", "ApkFile");
  Set("ApkFile", "安卓应用安装包");
  Set("ApkFile\\shell\\open\\command", R"("/opt/my apps/pravina" "%1")");
  Set("ApkFile\\Shell\\qzgetinfo", "获取APK包名");
  Set("ApkFile\\Shell\\qzgetinfo\\command", R"("/opt/my apps/pravina" copypname "%1")");
  Set("ApkFile\\Shell\\nocommand", "没有命令");
  Set("ApkFile\\DefaultIcon", "/opt/my apps/pravina,0");
  Set("Other\\shell\\qzpravina\\command", "elsewhere");
  WriteText(plat::DesktopEntriesFolder() + "/someone-else.desktop", "[Desktop Entry]\n");

  Notify();

  EXPECT_EQ(EntryFiles(), (std::vector<std::string>{"pravina-verb-open.desktop", "pravina-verb-qzgetinfo.desktop",
                                                    "someone-else.desktop"}));
  const std::string folder = plat::DesktopEntriesFolder();
  // The open verb has no default value, so it gets the name 打开; TryExec is the unquoted program
  // and Icon drops the ",0" index.
  EXPECT_EQ(ReadFile(folder + "/pravina-verb-open.desktop"),
            "[Desktop Entry]\nType=Application\nName=打开\n"
            "Exec=\"/opt/my apps/pravina\" %f\nTryExec=/opt/my apps/pravina\nIcon=/opt/my apps/pravina\n"
            "MimeType=application/vnd.android.package-archive;\nNoDisplay=true\n");
  EXPECT_EQ(ReadFile(folder + "/pravina-verb-qzgetinfo.desktop"),
            "[Desktop Entry]\nType=Application\nName=获取APK包名\n"
            "Exec=\"/opt/my apps/pravina\" copypname %f\nTryExec=/opt/my apps/pravina\nIcon=/opt/my apps/pravina\n"
            "MimeType=application/vnd.android.package-archive;\nNoDisplay=true\n");
  // update-desktop-database (installed by the setup script) indexed both for the MIME type.
  const std::string cache = ReadFile(folder + "/mimeinfo.cache");
  EXPECT_NE(cache.find("application/vnd.android.package-archive="), std::string::npos) << cache;
  EXPECT_NE(cache.find("pravina-verb-open.desktop;"), std::string::npos) << cache;
  EXPECT_NE(cache.find("pravina-verb-qzgetinfo.desktop;"), std::string::npos) << cache;
  // Registration must not choose the user's default application, so no mimeapps.list appears in
  // either folder.
  EXPECT_FALSE(std::filesystem::exists(home.Folder() + "/mimeapps.list"));
  EXPECT_FALSE(std::filesystem::exists(home.Folder() + "/applications/mimeapps.list"));
}

TEST(DesktopEntries, EntriesOfVerbsThatAreGoneAreRemoved) {
  TempDataHome home;
  Set(".apk", "ApkFile");
  Set("ApkFile\\shell\\open\\command", "a \"%1\"");
  Set("ApkFile\\shell\\my verb\\command", "b \"%1\"");
  Notify();
  // The space in "my verb" is written as _20 in the file name.
  ASSERT_EQ(EntryFiles(), (std::vector<std::string>{"pravina-verb-my_20verb.desktop", "pravina-verb-open.desktop"}));

  // Deleting a verb's key removes its entry on the next notification, while the other verb's entry
  // stays.
  plat::Registry().DeleteKey("ApkFile\\shell\\open");
  Notify();
  EXPECT_EQ(EntryFiles(), std::vector<std::string>{"pravina-verb-my_20verb.desktop"});

  // Only the ProgID that .apk names counts, so all of ApkFile's entries go even though its keys
  // still exist.
  Set(".apk", "Another");  // .apk now names a ProgID without verbs
  Notify();
  EXPECT_EQ(EntryFiles(), std::vector<std::string>{});
}

TEST(DesktopEntries, ApkValueOfAnotherTypeLeavesTheEntries) {
  TempDataHome home;
  Set(".apk", "ApkFile");
  Set("ApkFile\\shell\\open\\command", "a \"%1\"");
  Notify();
  ASSERT_EQ(EntryFiles().size(), 1u);
  // The store is rewritten by hand so .apk holds a dword instead of a string.
  WriteText(plat::ClassesRootStorePath(),
            "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\.apk]\n@=dword:00000001\n\n"
            "[HKEY_CLASSES_ROOT\\ApkFile\\shell\\open\\command]\n@=\"a \\\"%1\\\"\"\n");
  Notify();  // a store that cannot be read
  // When the .apk value cannot be read as a ProgID, the entries are kept rather than treated as
  // having no verbs.
  EXPECT_EQ(EntryFiles(), std::vector<std::string>{"pravina-verb-open.desktop"});
}

TEST(DesktopEntries, AStoreThatCannotBeParsedLeavesTheEntries) {
  TempDataHome home;
  Set(".apk", "ApkFile");
  Set("ApkFile\\shell\\open\\command", "a \"%1\"");
  Notify();
  const std::string entry = ReadFile(plat::DesktopEntriesFolder() + "/pravina-verb-open.desktop");
  WriteText(plat::ClassesRootStorePath(), "not a registry export");
  Notify();
  // A store that cannot be parsed leaves the existing entry unchanged, byte for byte.
  EXPECT_EQ(ReadFile(plat::DesktopEntriesFolder() + "/pravina-verb-open.desktop"), entry);
}

}  // namespace
