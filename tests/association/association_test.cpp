// RegisterApkAssociation and UnregisterApkAssociation against a registry store in a temporary
// data folder: the keys and values of each case, the failure messages, the store under two
// registering processes and under a failure midway, and the desktop entries that follow.
#include "association.h"
#include "desktop_entries.h"
#include "forked_child.h"
#include "program_folder.h"
#include "recording_user.h"
#include "reg_file_format.h"
#include "registry.h"
#include "temp_data_home.h"
#include "test_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/stat.h>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace inspector;

namespace {

constexpr char kNoValue[] = "(no value)";
constexpr char kRegisterFailed[] = "注册失败！请尝试以管理员身份运行程序进行注册。";
constexpr char kUnregisterFailed[] = "删除失败！";

// Every key of the store by its path as spelled, with its default value.
using Tree = std::map<std::string, std::string>;

void Flatten(const plat::reg::Key& key, const std::string& path, Tree& tree) {
  for (const auto& subkey : key.subkeys) {
    const std::string subpath = path.empty() ? subkey.name : path + "\\" + subkey.name;
    tree[subpath] = subkey.value.value_or(kNoValue);
    Flatten(subkey, subpath, tree);
  }
}

Tree StoreTree() {
  Tree tree;
  Flatten(plat::reg::Parse(ReadFile(plat::ClassesRootStorePath())), "", tree);
  return tree;
}

// Puts each (path, value) into the store; kNoValue creates the key only.
void Seed(const Tree& tree) {
  for (const auto& [path, value] : tree) {
    plat::Registry registry;
    ASSERT_TRUE(registry.OpenKey(path, true));
    if (value != kNoValue) registry.WriteDefaultString(value);
  }
}

struct Values {
  std::string open, packageName, icon;
};
Values ValuesFor(const std::string& program) {
  return {"\"" + program + "\" \"%1\"", "\"" + program + "\" copypname \"%1\"", program + ",0"};
}

// What registering on a store without ".apk" leaves, beside the keys that were there.
Tree FirstRegistration(const Values& v) {
  return {{".apk", "ApkFile"},
          {"ApkFile", "安卓应用安装包"},
          {"ApkFile\\shell", kNoValue},
          {"ApkFile\\shell\\open", kNoValue},
          {"ApkFile\\shell\\open\\command", v.open},
          {"ApkFile\\shell\\qzgetinfo", "获取APK包名"},
          {"ApkFile\\shell\\qzgetinfo\\command", v.packageName},
          {"ApkFile\\DefaultIcon", v.icon}};
}

Tree Merged(Tree base, const Tree& more) {
  for (const auto& [path, value] : more) base[path] = value;
  return base;
}

Tree BothVerbs(const std::string& shellPath, const Values& v) {
  return {{shellPath + "\\qzpravina", "获取APK信息"},
          {shellPath + "\\qzpravina\\command", v.open},
          {shellPath + "\\qzgetinfo", "获取APK包名"},
          {shellPath + "\\qzgetinfo\\command", v.packageName}};
}

std::vector<std::string> Texts(const RecordingUser& user) {
  std::vector<std::string> texts;
  for (const auto& box : user.boxes) {
    EXPECT_EQ(box.caption, "错误");
    EXPECT_EQ(box.icon, plat::MsgIcon::Error);
    EXPECT_EQ(box.buttons, plat::MsgButtons::Ok);
    EXPECT_EQ(box.owner, plat::MsgOwner::None);
    texts.push_back(box.text);
  }
  return texts;
}

std::vector<std::string> EntryFiles() {
  std::vector<std::string> names;
  if (std::filesystem::exists(plat::DesktopEntriesFolder()))
    for (const auto& entry : std::filesystem::directory_iterator(plat::DesktopEntriesFolder()))
      if (entry.path().extension() == ".desktop") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

enum class Run { Register, RegisterTwice, Unregister, RegisterThenUnregister };

struct Case {
  const char* name;
  Tree before;
  Run run;
  // The whole store afterwards, from the values for this test program.
  Tree (*after)(const Values&);
};

const Case kCases[] = {
    {"no .apk key: ApkFile with its keys, nothing else, installers untouched",
     {{"360apk", "其他助手"}, {"wandoujia\\Shell\\gefinfo", "old"}},
     Run::Register,
     [](const Values& v) {
       return Merged(FirstRegistration(v), {{"360apk", "其他助手"},
                                           {"wandoujia", kNoValue},
                                           {"wandoujia\\Shell", kNoValue},
                                           {"wandoujia\\Shell\\gefinfo", "old"}});
     }},
    {".apk blank: only the listed installers that exist get the verbs, first to last",
     {{".apk", " \t"},
      {"360apk\\Shell\\gefinfo", "old"},
      {"360apk\\Shell\\qzpravina\\extra", "stale"},
      {"APK Installer", kNoValue},
      {"vivoAPKFile", kNoValue}},
     Run::Register,
     [](const Values& v) {
       Tree tree = {{".apk", " \t"},
                    {"360apk", kNoValue},
                    {"360apk\\Shell", kNoValue},
                    {"APK Installer", kNoValue},
                    {"APK Installer\\Shell", kNoValue},
                    {"vivoAPKFile", kNoValue},
                    {"vivoAPKFile\\Shell", kNoValue}};
       for (const char* installer : {"360apk", "APK Installer", "vivoAPKFile"})
         tree = Merged(tree, BothVerbs(std::string(installer) + "\\Shell", v));
       return tree;
     }},
    {".apk empty: as blank",
     {{".apk", kNoValue}, {"QQApkInstaller", "QQ"}},
     Run::Register,
     [](const Values& v) {
       return Merged({{".apk", kNoValue}, {"QQApkInstaller", "QQ"}, {"QQApkInstaller\\Shell", kNoValue}},
                     BothVerbs("QQApkInstaller\\Shell", v));
     }},
    {".apk names another installer's ProgID",
     {{".apk", "Some.Installer"},
      {"Some.Installer\\Shell\\gefinfo\\command", "old"},
      {"Some.Installer\\Shell\\open\\command", "theirs"},
      {"wandoujia", "豌豆"}},
     Run::Register,
     [](const Values& v) {
       return Merged(Merged({{".apk", "Some.Installer"},
                             {"Some.Installer", kNoValue},
                             {"Some.Installer\\Shell", kNoValue},
                             {"Some.Installer\\Shell\\open", kNoValue},
                             {"Some.Installer\\Shell\\open\\command", "theirs"},
                             {"wandoujia", "豌豆"},
                             {"wandoujia\\Shell", kNoValue}},
                            BothVerbs("Some.Installer\\Shell", v)),
                     BothVerbs("wandoujia\\Shell", v));
     }},
    {"registering twice adds qzpravina to ApkFile",
     {},
     Run::RegisterTwice,
     [](const Values& v) { return Merged(FirstRegistration(v), BothVerbs("ApkFile\\shell", v)); }},
    {"unregistering after registering: ApkFile goes, .apk stays",
     {{"360apk\\Shell\\qzgetinfo\\command", "ours"}, {"360apk\\Shell\\open", "theirs"}},
     Run::RegisterThenUnregister,
     [](const Values&) {
       return Tree{{".apk", "ApkFile"}, {"360apk", kNoValue}, {"360apk\\Shell", kNoValue}, {"360apk\\Shell\\open", "theirs"}};
     }},
    {"apkfile in lower case: ApkFile stays, its three verbs go",
     {{".apk", "apkfile"},
      {"ApkFile", "安卓应用安装包"},
      {"ApkFile\\shell\\qzpravina\\command", "a"},
      {"ApkFile\\shell\\qzgetinfo\\command", "b"},
      {"ApkFile\\shell\\gefinfo\\command", "c"},
      {"ApkFile\\shell\\open\\command", "d"},
      {"ApkFile\\DefaultIcon", "e"}},
     Run::Unregister,
     [](const Values&) {
       return Tree{{".apk", "apkfile"},
                   {"ApkFile", "安卓应用安装包"},
                   {"ApkFile\\shell", kNoValue},
                   {"ApkFile\\shell\\open", kNoValue},
                   {"ApkFile\\shell\\open\\command", "d"},
                   {"ApkFile\\DefaultIcon", "e"}};
     }},
    {"ApkFile with blanks around it is still this program's own",
     {{".apk", " ApkFile\t"}, {"ApkFile\\shell\\open\\command", "x"}, {"ApkFile", "安卓应用安装包"}},
     Run::Unregister,
     [](const Values&) { return Tree{{".apk", " ApkFile\t"}}; }},
};

TEST(ApkAssociation, CasesLeaveExactlyTheirKeys) {
  const Values values = ValuesFor(plat::ProgramPath());
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.name);
    TempDataHome home;
    RecordingUser user;
    Seed(row.before);
    switch (row.run) {
      case Run::Register: RegisterApkAssociation(); break;
      case Run::RegisterTwice: RegisterApkAssociation(); RegisterApkAssociation(); break;
      case Run::Unregister: UnregisterApkAssociation(); break;
      case Run::RegisterThenUnregister: RegisterApkAssociation(); UnregisterApkAssociation(); break;
    }
    EXPECT_EQ(StoreTree(), row.after(values));
    EXPECT_TRUE(Texts(user).empty());
  }
}

TEST(ApkAssociation, UnregisteringANewStoreWritesNothing) {
  TempDataHome home;
  RecordingUser user;
  UnregisterApkAssociation();
  EXPECT_FALSE(std::filesystem::exists(plat::ClassesRootStorePath()));
  EXPECT_TRUE(user.boxes.empty());
}

TEST(ApkAssociation, ProgramUnderAPathWithBlanks) {
  TempDataHome home;
  const std::string folder = home.Folder() + "/my programs/Pravina 3.3";
  std::filesystem::create_directories(folder);
  const std::string program = folder + "/pravina";
  std::filesystem::copy_file(TESTBIN_DIR "/association_tool", program);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl(program.c_str(), program.c_str(), "register", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const Tree tree = StoreTree();
  EXPECT_EQ(tree.at("ApkFile\\shell\\open\\command"), "\"" + program + "\" \"%1\"");
  EXPECT_EQ(tree.at("ApkFile\\shell\\qzgetinfo\\command"), "\"" + program + "\" copypname \"%1\"");
  EXPECT_EQ(tree.at("ApkFile\\DefaultIcon"), program + ",0");
  EXPECT_EQ(ReadFile(plat::DesktopEntriesFolder() + "/pravina-verb-open.desktop"),
            "[Desktop Entry]\nType=Application\nName=打开\nExec=\"" + program + "\" %f\nTryExec=" + program +
                "\nIcon=" + program + "\nMimeType=application/vnd.android.package-archive;\nNoDisplay=true\n");
}

TEST(ApkAssociation, DesktopEntriesAfterRegisteringAndUnregistering) {
  TempDataHome home;
  RecordingUser user;
  const std::string program = plat::ProgramPath();
  RegisterApkAssociation();
  ASSERT_EQ(EntryFiles(), (std::vector<std::string>{"pravina-verb-open.desktop", "pravina-verb-qzgetinfo.desktop"}));
  const std::string entry = ReadFile(plat::DesktopEntriesFolder() + "/pravina-verb-qzgetinfo.desktop");
  EXPECT_THAT(entry, testing::HasSubstr("\nName=获取APK包名\n"));
  EXPECT_THAT(entry, testing::HasSubstr("\nExec=" + program + " copypname %f\n"));
  RegisterApkAssociation();  // the second run adds qzpravina
  EXPECT_EQ(EntryFiles(), (std::vector<std::string>{"pravina-verb-open.desktop", "pravina-verb-qzgetinfo.desktop",
                                                    "pravina-verb-qzpravina.desktop"}));
  UnregisterApkAssociation();
  EXPECT_EQ(EntryFiles(), std::vector<std::string>{});
  EXPECT_TRUE(user.boxes.empty());
}

// A store whose ".apk" holds a number, which no program of the association writes: the store
// cannot be read, so both routines fail and it stays as it is, and so do the desktop entries.
TEST(ApkAssociation, ApkValueOfAnotherTypeFailsBothRoutinesAndKeepsStoreAndEntries) {
  TempDataHome home;
  RecordingUser user;
  RegisterApkAssociation();
  const std::vector<std::string> entries = EntryFiles();
  ASSERT_FALSE(entries.empty());
  std::string store = ReadFile(plat::ClassesRootStorePath());
  const size_t value = store.find("@=\"ApkFile\"");
  ASSERT_NE(value, std::string::npos);
  store.replace(value, 11, "@=dword:00000001");
  WriteText(plat::ClassesRootStorePath(), store);

  RegisterApkAssociation();
  EXPECT_EQ(Texts(user), std::vector<std::string>{kRegisterFailed});
  EXPECT_EQ(ReadFile(plat::ClassesRootStorePath()), store);
  EXPECT_EQ(EntryFiles(), entries);

  user.boxes.clear();
  UnregisterApkAssociation();
  EXPECT_EQ(Texts(user), std::vector<std::string>{kUnregisterFailed});
  EXPECT_EQ(ReadFile(plat::ClassesRootStorePath()), store);
  EXPECT_EQ(EntryFiles(), entries);
}

TEST(ApkAssociation, AProgIdTheStoreCannotCarryFailsAndKeepsTheStoreWhole) {
  TempDataHome home;
  RecordingUser user;
  Seed({{".apk", "Foo\\\\Bar"}});  // an empty name
  const std::string before = ReadFile(plat::ClassesRootStorePath());
  RegisterApkAssociation();
  EXPECT_EQ(Texts(user), std::vector<std::string>{kRegisterFailed});
  EXPECT_EQ(ReadFile(plat::ClassesRootStorePath()), before);
}

TEST(ApkAssociation, AStoreThatCannotBeParsedStaysByteForByte) {
  TempDataHome home;
  RecordingUser user;
  const std::string garbage = "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\.apk]\n@=\"ApkFile\n\xff\x00";
  WriteText(plat::ClassesRootStorePath(), garbage);
  RegisterApkAssociation();
  UnregisterApkAssociation();
  EXPECT_EQ(Texts(user), (std::vector<std::string>{kRegisterFailed, kUnregisterFailed}));
  EXPECT_EQ(ReadFile(plat::ClassesRootStorePath()), garbage);
}

// Stores that the association cannot reasonably hold, which registering would have rewritten
// the larger: both routines fail with their box and leave the store's bytes as they are.
TEST(ApkAssociation, AStoreTooDeepOrTooLargeFailsBothRoutinesAndStaysByteForByte) {
  std::string deep = "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT";
  for (size_t i = 0; i <= plat::reg::kMaxKeyDepth; ++i) deep += "\\k";
  deep += "]\n";
  const std::string large = "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\big]\n@=\"" +
                            std::string(plat::kMaxStoreBytes, 'x') + "\"\n";
  const struct {
    const char* name;
    std::string store;
  } kStores[] = {{"a key one level deeper than the bound", deep}, {"a store larger than the bound", large}};
  for (const auto& row : kStores) {
    SCOPED_TRACE(row.name);
    TempDataHome home;
    WriteText(plat::ClassesRootStorePath(), row.store);
    RecordingUser user;
    RegisterApkAssociation();
    UnregisterApkAssociation();
    EXPECT_EQ(Texts(user), (std::vector<std::string>{kRegisterFailed, kUnregisterFailed}));
    EXPECT_TRUE(ReadFile(plat::ClassesRootStorePath()) == row.store);
    EXPECT_EQ(EntryFiles(), std::vector<std::string>{});
  }
}

// Runs `work` in a child process and returns its exit code.
template <typename Work>
int InChild(Work work) {
  const pid_t child = fork();
  if (child == 0) {
    int code = 1;
    try {
      code = work();
    } catch (...) {
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The store written last, once the desktop entries stand: a store that cannot be written fails
// the registration, and neither the store nor the entries change.
TEST(ApkAssociation, AStoreThatCannotBeWrittenFailsAndChangesNeitherStoreNorEntries) {
  TempDataHome home;
  RegisterApkAssociation();  // ApkFile with its open and qzgetinfo verbs
  const std::string before = ReadFile(plat::ClassesRootStorePath());
  const std::vector<std::string> entries = EntryFiles();
  // The second registration adds qzpravina; a limit on the file size of the registering process
  // lets the entries through and refuses the longer store.
  const auto limit = std::filesystem::file_size(plat::ClassesRootStorePath());
  const int code = InChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    setrlimit(RLIMIT_FSIZE, &size);
    RecordingUser user;
    RegisterApkAssociation();
    return user.boxes.size() == 1 && user.boxes[0].text == kRegisterFailed ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFile(plat::ClassesRootStorePath()), before);
  EXPECT_EQ(EntryFiles(), entries);
}

// Desktop entries that cannot be written or removed: the routine fails with its box, and the
// store stays as it was.
void FileInPlaceOfTheApplicationsFolder() {
  std::filesystem::remove_all(plat::DesktopEntriesFolder());
  WriteText(plat::DesktopEntriesFolder(), "not a folder");
}
void FolderInPlaceOfAnEntry() {
  const std::string entry = plat::DesktopEntriesFolder() + "/pravina-verb-qzgetinfo.desktop";
  std::filesystem::remove(entry);
  WriteText(entry + "/inside", "x");
}

TEST(ApkAssociation, DesktopEntriesThatCannotBeWrittenFailTheRoutineAndKeepTheStore) {
  const struct {
    const char* name;
    bool registeredBefore;
    void (*plant)();
    void (*run)();
    const char* box;
  } kCases[] = {
      {"registering, no applications folder can be made", false, FileInPlaceOfTheApplicationsFolder,
       RegisterApkAssociation, kRegisterFailed},
      {"registering again, no applications folder can be made", true, FileInPlaceOfTheApplicationsFolder,
       RegisterApkAssociation, kRegisterFailed},
      {"unregistering, an entry cannot be removed", true, FolderInPlaceOfAnEntry, UnregisterApkAssociation,
       kUnregisterFailed},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDataHome home;
    if (c.registeredBefore) {
      RecordingUser user;
      RegisterApkAssociation();
      ASSERT_TRUE(user.boxes.empty());
    }
    c.plant();
    const bool storeBefore = std::filesystem::exists(plat::ClassesRootStorePath());
    const std::string before = storeBefore ? ReadFile(plat::ClassesRootStorePath()) : "";
    RecordingUser user;
    c.run();
    EXPECT_EQ(Texts(user), std::vector<std::string>{c.box});
    EXPECT_EQ(std::filesystem::exists(plat::ClassesRootStorePath()), storeBefore);
    if (storeBefore) {
      EXPECT_EQ(ReadFile(plat::ClassesRootStorePath()), before);
    }
  }
}

// A program run to its end, its standard output and error on one stream.
CapturedRun RunTool(std::vector<std::string> argv, std::vector<std::string> environment = {}) {
  return RunCaptured({.argv = std::move(argv), .environment = std::move(environment), .errorWithOutput = true});
}

// The desktop's default application for APK files, as the real xdg-mime answers it, and as
// this program answers it (through GIO), each in a process of its own.
std::string Answer(std::vector<std::string> argv) {
  std::string answer = RunTool(std::move(argv), {"PATH=/usr/bin:/bin"}).out;
  while (!answer.empty() && answer.back() == '\n') answer.pop_back();
  return answer;
}
std::string DesktopDefault() {
  return Answer({"/usr/bin/xdg-mime", "query", "default", "application/vnd.android.package-archive"});
}
std::string ProgramsDefault() { return Answer({TESTBIN_DIR "/association_tool", "default"}); }

// While it lives, PATH holds only update-desktop-database: no xdg-mime to ask.
class PathWithoutXdgMime {
 public:
  explicit PathWithoutXdgMime(const std::string& folder) : old_(std::getenv("PATH")) {
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink("/usr/bin/update-desktop-database", folder + "/update-desktop-database");
    setenv("PATH", folder.c_str(), 1);
  }
  ~PathWithoutXdgMime() { setenv("PATH", old_.c_str(), 1); }

 private:
  const std::string old_;
};

// Desktops whose system folder has applications of their own: the desktop's default
// application for APK files is the same before registering, after it and after removing, and
// the program's answer is xdg-mime's at every step. APK files are also Java and ZIP archives;
// an application of those alone is no default for them.
TEST(ApkAssociation, RegisteringAndUnregisteringKeepTheDesktopsDefaultApplication) {
  const Values v = ValuesFor(plat::ProgramPath());
  const struct {
    const char* name;
    const char* entry;     // in the system folder
    const char* mimeType;  // of the entry
    const char* defaultApplication;
    Tree store;  // after registering
    std::vector<std::string> entries;
  } kDesktops[] = {
      {"an APK installer", "other-apk-installer.desktop", "application/vnd.android.package-archive",
       "other-apk-installer.desktop",
       Merged({{"other-apk-installer.desktop", kNoValue}, {"other-apk-installer.desktop\\shell", kNoValue}},
              BothVerbs("other-apk-installer.desktop\\shell", v)),
       {"pravina-verb-qzgetinfo.desktop", "pravina-verb-qzpravina.desktop"}},
      {"an archiver of ZIP files", "archiver.desktop", "application/zip", "", FirstRegistration(v),
       {"pravina-verb-open.desktop", "pravina-verb-qzgetinfo.desktop"}},
  };
  for (const auto& desktop : kDesktops) {
    SCOPED_TRACE(desktop.name);
    TempDataHome home;
    const std::string system = home.Folder() + "/system";
    WriteText(system + "/mime/subclasses",
              "application/vnd.android.package-archive application/x-java-archive\n"
              "application/x-java-archive application/zip\n");
    WriteText(system + "/applications/" + desktop.entry,
              std::string("[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true %f\nMimeType=") +
                  desktop.mimeType + ";\n");
    ASSERT_EQ(RunTool({"/usr/bin/update-desktop-database", system + "/applications"}).exitCode, 0);
    ASSERT_EQ(DesktopDefault(), desktop.defaultApplication);
    ASSERT_EQ(ProgramsDefault(), desktop.defaultApplication);
    RecordingUser user;
    {
      const PathWithoutXdgMime path(home.Folder() + "/bin");
      RegisterApkAssociation();
    }
    EXPECT_EQ(StoreTree(), desktop.store);
    EXPECT_EQ(EntryFiles(), desktop.entries);
    const std::string registered = DesktopDefault();
    if (*desktop.defaultApplication) {
      EXPECT_EQ(registered, desktop.defaultApplication);
    }
    EXPECT_EQ(ProgramsDefault(), registered);
    {
      const PathWithoutXdgMime path(home.Folder() + "/bin2");
      UnregisterApkAssociation();
    }
    EXPECT_EQ(EntryFiles(), std::vector<std::string>{});
    EXPECT_EQ(DesktopDefault(), desktop.defaultApplication);
    EXPECT_EQ(ProgramsDefault(), desktop.defaultApplication);
    EXPECT_TRUE(user.boxes.empty());
  }
}

// The association's own entry as the desktop's default (its store lost) is no other
// application's file type: registering takes the branch of a desktop without one.
TEST(ApkAssociation, OwnEntryAsTheDefaultStandsForNoFileType) {
  TempDataHome home;
  RecordingUser user;
  RegisterApkAssociation();
  ASSERT_TRUE(DesktopDefault().starts_with("pravina-verb-")) << DesktopDefault();
  std::filesystem::remove(plat::ClassesRootStorePath());
  RegisterApkAssociation();
  EXPECT_EQ(StoreTree(), FirstRegistration(ValuesFor(plat::ProgramPath())));
  EXPECT_TRUE(user.boxes.empty());
}

// Each verb's entry of a program whose folder name holds what the desktop entry rules quote:
// the entry is valid, and the desktop's launcher starts the program on a file with such a name,
// with the arguments of the verb.
TEST(ApkAssociation, EntriesOfAnyProgramFolderValidateAndLaunch) {
  const char* kFolderNames[] = {"q\"uote", "back\\slash", "$HOME", "back`tick", "pct%d", "with space", "程序 文件夹"};
  for (const char* folderName : kFolderNames) {
    SCOPED_TRACE(folderName);
    TempDataHome home;
    const std::string folder = home.Folder() + "/" + folderName;
    std::filesystem::create_directories(folder);
    const std::string program = folder + "/pravina";
    std::filesystem::copy_file(TESTBIN_DIR "/association_tool", program);
    // Twice: the second registration adds qzpravina to ApkFile, so that every verb is there.
    for (int run = 0; run < 2; ++run) ASSERT_EQ(RunTool({program, "register"}).out, "");
    ASSERT_EQ(EntryFiles(), (std::vector<std::string>{"pravina-verb-open.desktop", "pravina-verb-qzgetinfo.desktop",
                                                      "pravina-verb-qzpravina.desktop"}));
    const std::string apk = folder + "/file " + folderName + ".apk";
    WriteText(apk, "PK");
    const std::map<std::string, std::vector<std::string>> kArguments = {
        {"pravina-verb-open.desktop", {apk}},
        {"pravina-verb-qzpravina.desktop", {apk}},
        {"pravina-verb-qzgetinfo.desktop", {"copypname", apk}}};
    for (const auto& [entry, arguments] : kArguments) {
      SCOPED_TRACE(entry);
      const std::string path = plat::DesktopEntriesFolder() + "/" + entry;
      const CapturedRun validation = RunTool({"/usr/bin/desktop-file-validate", path});
      EXPECT_EQ(validation.exitCode, 0) << validation.out;
      EXPECT_EQ(validation.out, "");
      // The started program writes its arguments into a named pipe, which this test reads.
      const std::string record = home.Folder() + "/record";
      std::filesystem::remove(record);
      ASSERT_EQ(mkfifo(record.c_str(), 0600), 0);
      const int reader = open(record.c_str(), O_RDONLY | O_NONBLOCK);
      ASSERT_GE(reader, 0);
      const CapturedRun launch = RunTool({"/usr/bin/gio", "launch", path, apk}, {"ASSOCIATION_TOOL_RECORD=" + record});
      EXPECT_EQ(launch.exitCode, 0) << launch.out;
      std::string written;
      pollfd ready{reader, POLLIN, 0};
      while (poll(&ready, 1, 30000) > 0) {
        char buffer[4096];
        const ssize_t n = read(reader, buffer, sizeof buffer);
        if (n <= 0) break;
        written.append(buffer, static_cast<size_t>(n));
      }
      close(reader);
      std::string expected;
      for (const std::string& argument : arguments) expected += argument + "\n";
      EXPECT_EQ(written, expected);
    }
  }
}

TEST(ApkAssociation, TwoProcessesRegisteringAtOnceLeaveAWholeStore) {
  TempDataHome home;
  {
    RecordingUser user;
    RegisterApkAssociation();  // from here on both take the path of an existing .apk
  }
  StartGate gate;  // both start when it opens
  std::vector<pid_t> children;
  for (int c = 0; c < 2; ++c) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      gate.Pass();
      RecordingUser user;
      RegisterApkAssociation();
      _exit(0);
    }
    children.push_back(child);
  }
  gate.Open();
  for (pid_t child : children) waitpid(child, nullptr, 0);
  const Values v = ValuesFor(plat::ProgramPath());
  EXPECT_EQ(StoreTree(), Merged(FirstRegistration(v), BothVerbs("ApkFile\\shell", v)));
}

}  // namespace
