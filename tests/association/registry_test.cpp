// The file-backed registry store: the operations the association relies on, the replacement of
// the store by rename, two processes changing it at once, and a store that cannot be parsed.
#include "forked_child.h"
#include "posix_primitives.h"
#include "reg_file_format.h"
#include "registry.h"
#include "temp_data_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using plat::Registry;
using plat::RegistryError;

namespace {

// Reads the store at whatever path ClassesRootStorePath gives at the moment of the call, so it
// follows the TempDataHome of the current test.
std::string Store() { return ReadFile(plat::ClassesRootStorePath()); }

// A fresh Registry opens the path from the root, creating it if needed. A failed ASSERT returns
// only from this helper, and the write is then skipped.
void Set(const std::string& path, const std::string& value) {
  Registry registry;
  ASSERT_TRUE(registry.OpenKey(path, true));
  registry.WriteDefaultString(value);
}

// A relative XDG_DATA_HOME is passed over for $HOME/.local/share. HOME is put back here, and
// XDG_DATA_HOME is put back when home is destroyed.
TEST(Registry, StorePathFollowsXdgDataHome) {
  TempDataHome home;
  EXPECT_EQ(plat::ClassesRootStorePath(), home.Folder() + "/pravina/classes-root.reg");
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(plat::ClassesRootStorePath(), "/home/someone/.local/share/pravina/classes-root.reg");
  setenv("HOME", oldHome.c_str(), 1);
}

// ApkFile, apkfile, shell and Shell name the same keys, and each keeps the spelling first written.
// Keys on the way to a value get empty sections, and the value's quotes are escaped as in the
// export format.
TEST(Registry, WritesAnExportThatKeepsFirstSpellings) {
  TempDataHome home;
  Set(".apk", "ApkFile");
  Set("ApkFile\\shell\\open\\command", "\"/opt/p/pravina\" \"%1\"");
  Set("apkfile\\Shell\\qzgetinfo", "获取APK包名");
  EXPECT_EQ(Store(),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CLASSES_ROOT\\.apk]\n@=\"ApkFile\"\n\n"
            "[HKEY_CLASSES_ROOT\\ApkFile]\n\n"
            "[HKEY_CLASSES_ROOT\\ApkFile\\shell]\n\n"
            "[HKEY_CLASSES_ROOT\\ApkFile\\shell\\open]\n\n"
            "[HKEY_CLASSES_ROOT\\ApkFile\\shell\\open\\command]\n@=\"\\\"/opt/p/pravina\\\" \\\"%1\\\"\"\n\n"
            "[HKEY_CLASSES_ROOT\\ApkFile\\shell\\qzgetinfo]\n@=\"获取APK包名\"\n\n");
}

// A path without a leading backslash opens relative to the key that is open, so command lands
// under qzpravina. After CloseKey it is relative to the root again, so "command" alone is not
// found. A leading backslash always starts from the root, even while a key is open.
TEST(Registry, OpensRelativeToTheCurrentKeyAndWithoutCase) {
  TempDataHome home;
  Registry registry;
  ASSERT_TRUE(registry.OpenKey("ApkFile", true));
  ASSERT_TRUE(registry.OpenKey("shell\\qzpravina", true));
  registry.WriteDefaultString("caption");
  ASSERT_TRUE(registry.OpenKey("command", true));
  registry.WriteDefaultString("cmd");
  registry.CloseKey();
  EXPECT_TRUE(registry.KeyExists("APKFILE\\SHELL\\QZPRAVINA\\COMMAND"));
  EXPECT_FALSE(registry.KeyExists("command"));
  ASSERT_TRUE(registry.OpenKey("apkfile\\shell\\QZpravina", false));
  EXPECT_EQ(registry.ReadDefaultString(), "caption");
  EXPECT_EQ(registry.SubKeyNames(), std::vector<std::string>{"command"});
  ASSERT_TRUE(registry.OpenKey("\\ApkFile\\shell\\qzpravina\\command", false));  // absolute
  EXPECT_EQ(registry.ReadDefaultString(), "cmd");
}

// A failed OpenKey leaves no key current: reads give "" and writes throw instead of going to the
// key that was open before.
TEST(Registry, AFailedOpenLeavesNoKeyForTheWriteThatFollows) {
  TempDataHome home;
  Registry registry;
  ASSERT_TRUE(registry.OpenKey("ApkFile", true));
  EXPECT_FALSE(registry.OpenKey("missing", false));
  EXPECT_EQ(registry.ReadDefaultString(), "");
  EXPECT_THROW(registry.WriteDefaultString("x"), RegistryError);
  ASSERT_TRUE(registry.OpenKey("ApkFile", true));
  EXPECT_FALSE(registry.OpenKey("a\\\\b", true));  // an empty name
  EXPECT_THROW(registry.WriteDefaultString("x"), RegistryError);
  // The name holding a line break is refused before anything is created: even its first part is
  // missing, and the store still parses.
  EXPECT_FALSE(registry.OpenKey("line\nbreak\\shell", true));  // the export could not carry it
  EXPECT_FALSE(registry.KeyExists("line\nbreak"));
  EXPECT_NO_THROW(plat::reg::Parse(Store()));
  ASSERT_TRUE(registry.OpenKey("command", true));  // no key open: relative to the root
  EXPECT_TRUE(registry.KeyExists("\\command"));
  EXPECT_FALSE(registry.KeyExists("\\ApkFile\\missing"));
}

// A new key reads "". Quotes, backslashes and non-ASCII text round-trip, while a line break, a
// carriage return or a NUL (kept by the length-taking constructor) throws and leaves the earlier
// value as it was.
TEST(Registry, DefaultValuesAreTextsTheStoreCanCarry) {
  TempDataHome home;
  Registry registry;
  ASSERT_TRUE(registry.OpenKey("key", true));
  EXPECT_EQ(registry.ReadDefaultString(), "");
  registry.WriteDefaultString("\"quoted\" \\ 文字");
  EXPECT_EQ(registry.ReadDefaultString(), "\"quoted\" \\ 文字");
  for (const std::string& text : {std::string("line\nbreak"), std::string("carriage\rreturn"), std::string("n\0ul", 4)}) {
    EXPECT_THROW(registry.WriteDefaultString(text), RegistryError);
    EXPECT_EQ(registry.ReadDefaultString(), "\"quoted\" \\ 文字");
  }
}

// Deleting a missing key is silent, and without an existing store it does not create the file. A
// deletion in another case still takes the whole subtree but spares its sibling DefaultIcon.
TEST(Registry, DeletesKeysWithTheirSubkeysAndPassesOverMissingOnes) {
  TempDataHome home;
  Registry registry;
  registry.DeleteKey("ApkFile");
  EXPECT_FALSE(std::filesystem::exists(plat::ClassesRootStorePath()));  // nothing to change
  Set("ApkFile\\Shell\\qzgetinfo\\command", "c");
  Set("ApkFile\\DefaultIcon", "i");
  registry.DeleteKey("apkfile\\shell");
  EXPECT_FALSE(registry.KeyExists("ApkFile\\Shell"));
  EXPECT_TRUE(registry.KeyExists("ApkFile\\DefaultIcon"));
  registry.DeleteKey("ApkFile\\Shell\\gefinfo");
  registry.DeleteKey("ApkFile");
  EXPECT_FALSE(registry.KeyExists("ApkFile"));
}

// The two Registry objects share only the file. The key that writer has open is gone from the
// store, so the write throws rather than bringing the key back.
TEST(Registry, AWriteOnAKeyThatWasDeletedFails) {
  TempDataHome home;
  Registry writer, other;
  ASSERT_TRUE(writer.OpenKey("ApkFile\\shell", true));
  other.DeleteKey("ApkFile");
  EXPECT_THROW(writer.WriteDefaultString("x"), RegistryError);
  EXPECT_FALSE(other.KeyExists("ApkFile"));
}

// The descriptor keeps the old file. If the second change had rewritten that file in place, the
// pread, given room for 100 bytes more, would see new or longer text. Reading the old bytes shows
// the store was replaced whole.
TEST(Registry, ReplacesTheStoreWholeByRename) {
  TempDataHome home;
  Set("first", "1");
  const std::string before = Store();
  const plat::UniqueFd held(open(plat::ClassesRootStorePath().c_str(), O_RDONLY));  // the file as it was
  ASSERT_TRUE(held.Valid());
  Set("second", "2");
  std::string seen(before.size() + 100, '\0');
  const ssize_t n = pread(held.Get(), seen.data(), seen.size(), 0);
  ASSERT_GE(n, 0);
  seen.resize(static_cast<size_t>(n));
  EXPECT_EQ(seen, before);  // never rewritten in place
  EXPECT_NE(Store().find("[HKEY_CLASSES_ROOT\\second]"), std::string::npos);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(home.Folder() + "/pravina"))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"classes-root.reg", "classes-root.reg.lock"}));  // no temporaries
}

// Each child writes 60 keys under a parent of its own, and both start together at the gate. If one
// child based a change on a store the other had already replaced, that child's rename would drop
// the other's keys or the "shared" key.
TEST(Registry, TwoProcessesChangingTheStoreLoseNoKey) {
  TempDataHome home;
  Set("shared", "before");
  StartGate gate;  // both start when it opens
  constexpr int kKeys = 60;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      gate.Pass();
      try {
        for (int k = 0; k < kKeys; ++k) {
          Registry registry;
          // A fresh Registry for each key makes every write a separate change of the store. The
          // exit codes tell the parent what failed: 1 for an open and 2 for an exception. _exit
          // skips the atexit handlers and stream flushes of the copy of the test process.
          if (!registry.OpenKey("p" + std::to_string(c) + "\\k" + std::to_string(k), true)) _exit(1);
          registry.WriteDefaultString(std::to_string(k));
        }
      } catch (...) {
        _exit(2);
      }
      _exit(0);
    }
  }
  gate.Open();
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const plat::reg::Key root = plat::reg::Parse(Store());
  ASSERT_NE(root.FindSubkey("shared"), nullptr);
  for (int c = 0; c < 2; ++c) {
    const auto* parent = root.FindSubkey("p" + std::to_string(c));
    ASSERT_NE(parent, nullptr);
    // Exactly kKeys subkeys under each parent means no key was lost and none was added twice.
    EXPECT_EQ(parent->subkeys.size(), static_cast<size_t>(kKeys));
    for (int k = 0; k < kKeys; ++k) {
      const auto* key = parent->FindSubkey("k" + std::to_string(k));
      ASSERT_NE(key, nullptr) << c << " " << k;
      EXPECT_EQ(key->value, std::to_string(k));
    }
  }
}

// The store holds a number, so every operation, whether it reads or writes, throws RegistryError,
// and the file stays exactly as it was written.
TEST(Registry, AStoreThatCannotBeParsedIsNeverWritten) {
  TempDataHome home;
  // A number is no value that the store holds.
  const std::string garbage = "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\.apk]\n@=dword:00000001\n";
  WriteText(plat::ClassesRootStorePath(), garbage);
  EXPECT_THROW(Registry().OpenKey(".apk", false), RegistryError);
  EXPECT_THROW(Registry().OpenKey("new", true), RegistryError);
  EXPECT_THROW(Registry().KeyExists(".apk"), RegistryError);
  EXPECT_THROW(Registry().DeleteKey(".apk"), RegistryError);
  EXPECT_THROW(Registry().OpenKeyReadOnly(".apk"), RegistryError);
  EXPECT_EQ(Store(), garbage);
}

}  // namespace
