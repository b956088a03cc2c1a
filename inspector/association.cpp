// RegisterApkAssociation and UnregisterApkAssociation on the registry of HKEY_CLASSES_ROOT.
#include "association.h"

#include "configuration.h"
#include "desktop_entries.h"
#include "program_folder.h"
#include "registry.h"
#include "text.h"
#include "user_services.h"

#include <exception>
#include <string>

namespace inspector {

namespace {

constexpr char kProgId[] = "ApkFile";
constexpr char kInfoCaption[] = "获取APK信息";     // verb qzpravina
constexpr char kNameCaption[] = "获取APK包名";     // verb qzgetinfo
constexpr char kDescription[] = "安卓应用安装包";  // of ApkFile

// The values that point the shell at this program.
struct Commands {
  std::string open;         // "<path>" "%1"
  std::string packageName;  // "<path>" copypname "%1"
  std::string icon;         // <path>,0
};

Commands CommandsOfThisProgram() {
  const std::string self = plat::ProgramPath();
  // Enclosed in double quotes; a quote that a POSIX path may hold is escaped, so that the
  // command line gives the path back whole.
  const std::string quoted = plat::QuotedCommandArgument(self);
  return {quoted + " \"%1\"", quoted + " copypname \"%1\"", self + ",0"};
}

void ShowFailure(const char* text) {
  plat::User().MessageBox(text, "错误", plat::MsgIcon::Error, plat::MsgButtons::Ok, plat::MsgOwner::None);
}

// Opens `path` on `registry`, creating it when missing. A key that cannot be opened ends the
// registry work as the value write after it would: the relative paths that follow must not land
// below the root instead.
void OpenCreating(plat::Registry& registry, const std::string& path) {
  if (!registry.OpenKey(path, true)) throw plat::RegistryError("Cannot open or create \"" + path + "\"");
}

// Opens `path` (created when missing) on `registry` and writes its default value.
void WriteKey(plat::Registry& registry, const std::string& path, const std::string& value) {
  OpenCreating(registry, path);
  registry.WriteDefaultString(value);
}

// The verb at `verbPath` (relative to the key that `registry` has open, else to the root): its
// caption, then its "command" below it; closes the key.
void WriteVerb(plat::Registry& registry, const std::string& verbPath, const char* caption,
               const std::string& command) {
  WriteKey(registry, verbPath, caption);
  WriteKey(registry, "command", command);
  registry.CloseKey();
}

void RegisterWithRegistry(const Commands& commands) {
  plat::Registry registry;
  if (registry.OpenKey(".apk", false)) {
    const std::string progId = registry.ReadDefaultString();
    registry.CloseKey();
    if (!IsBlank(progId)) {
      registry.DeleteKey(progId + "\\Shell\\gefinfo");
      OpenCreating(registry, progId);
      WriteVerb(registry, "shell\\qzpravina", kInfoCaption, commands.open);
      OpenCreating(registry, progId);
      WriteVerb(registry, "shell\\qzgetinfo", kNameCaption, commands.packageName);
    }
    for (const std::string& installer : AssistantList()) {
      if (!registry.KeyExists(installer)) continue;
      registry.DeleteKey(installer + "\\Shell\\qzpravina");
      WriteVerb(registry, installer + "\\Shell\\qzpravina", kInfoCaption, commands.open);
      registry.DeleteKey(installer + "\\Shell\\gefinfo");
      WriteVerb(registry, installer + "\\Shell\\qzgetinfo", kNameCaption, commands.packageName);
    }
    return;
  }
  // No file type for .apk yet: this program's own, without the qzpravina verb.
  WriteKey(registry, ".apk", kProgId);
  registry.CloseKey();
  WriteKey(registry, kProgId, kDescription);
  registry.CloseKey();
  WriteKey(registry, std::string(kProgId) + "\\shell\\open\\command", commands.open);
  registry.CloseKey();
  WriteVerb(registry, std::string(kProgId) + "\\Shell\\qzgetinfo", kNameCaption, commands.packageName);
  WriteKey(registry, std::string(kProgId) + "\\DefaultIcon", commands.icon);
  registry.CloseKey();
}

void UnregisterWithRegistry() {
  {
    plat::Registry registry;
    registry.OpenKey(".apk", false);
    const std::string progId = registry.ReadDefaultString();
    registry.CloseKey();
    if (Trim(progId) == kProgId) registry.DeleteKey(kProgId);
    if (!IsBlank(progId)) {
      registry.DeleteKey(progId + "\\Shell\\gefinfo");
      registry.DeleteKey(progId + "\\Shell\\qzgetinfo");
      registry.DeleteKey(progId + "\\Shell\\qzpravina");
    }
  }
  for (const std::string& installer : AssistantList()) {
    plat::Registry registry;
    registry.DeleteKey(installer + "\\Shell\\gefinfo");
    registry.DeleteKey(installer + "\\Shell\\qzgetinfo");
    registry.DeleteKey(installer + "\\Shell\\qzpravina");
  }
}

// Runs `change` under the store's lock, so that a registration or a removal running in another
// process at the same time (the shell starts one process per file) neither deletes a key between
// this one's opening and writing it nor mixes its steps with ours; then sends the
// association-changed notification for the keys as changed, and writes the store only when the
// notification wrote the desktop entries: the store and the entries change together, or neither
// does. The keys that `change` wrote before an error stay. What the desktop does with the
// entries follows once the lock is let go. Returns false on any failure.
bool ChangeAssociation(void (*change)()) {
  bool done = true;
  plat::DesktopEntriesChange entries;
  try {
    plat::RegistryLock lock;
    try {
      change();
    } catch (const std::exception&) {
      done = false;
    }
    try {
      plat::NotifyAssociationChanged(entries);
      lock.Write();
    } catch (const std::exception&) {
      done = false;
      lock.Discard();
      try {
        plat::NotifyAssociationChanged(entries);  // the entries back as the store has them
      } catch (const std::exception&) {
      }
    }
  } catch (const plat::RegistryError&) {
    done = false;  // a store that cannot be read; the notification would leave the entries alone
  }
  try {
    entries.Finish();
  } catch (const std::exception&) {
    done = false;
  }
  return done;
}

}  // namespace

void RegisterApkAssociation() {
  if (!ChangeAssociation([] { RegisterWithRegistry(CommandsOfThisProgram()); }))
    ShowFailure("注册失败！请尝试以管理员身份运行程序进行注册。");
}

void UnregisterApkAssociation() {
  if (!ChangeAssociation(UnregisterWithRegistry)) ShowFailure("删除失败！");
}

}  // namespace inspector
