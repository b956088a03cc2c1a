// The association-changed notification on POSIX: desktop entries for the verbs of the ProgID
// that ".apk" names in the registry store.
#include "desktop_entries.h"

#include "desktop_defaults.h"
#include "desktop_tool.h"
#include "file_replace.h"
#include "platform_error.h"
#include "reg_file_format.h"
#include "registry.h"
#include "verb_entry_names.h"
#include "xdg_folders.h"

#include <cerrno>
#include <dirent.h>
#include <map>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

constexpr char kOpenVerbName[] = "打开";

struct Verb {
  std::string key, caption, command;
};

struct Association {
  std::vector<Verb> verbs;
  std::string icon;
};

// The default value of an existing key, or nothing when the key is missing.
std::optional<std::string> DefaultValueOf(const std::string& path) {
  Registry registry;
  if (!registry.OpenKeyReadOnly(path)) return std::nullopt;
  return registry.ReadDefaultString();
}

// The verbs with a command of the ProgID that ".apk" names. Throws RegistryError when the store
// cannot be read.
Association ReadAssociation() {
  Association association;
  const std::string progId = DefaultValueOf("\\.apk").value_or("");
  if (progId.find_first_not_of(" \t\r\n") == std::string::npos) return association;
  Registry shell;
  if (!shell.OpenKeyReadOnly("\\" + progId + "\\shell")) return association;
  for (const std::string& key : shell.SubKeyNames()) {
    const std::string verbPath = "\\" + progId + "\\shell\\" + key;
    const std::string command = DefaultValueOf(verbPath + "\\command").value_or("");
    if (command.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    std::string caption = DefaultValueOf(verbPath).value_or("");
    // A verb without a caption shows as the shell names it: "open" in the user's language.
    if (caption.empty()) caption = reg::SameName(key, "open") ? kOpenVerbName : key;
    association.verbs.push_back({key, caption, command});
  }
  // A Windows icon value is "file,index"; the desktop takes the file.
  std::string icon = DefaultValueOf("\\" + progId + "\\DefaultIcon").value_or("");
  if (const size_t comma = icon.rfind(','); comma != std::string::npos &&
      icon.find_first_not_of("-0123456789", comma + 1) == std::string::npos)
    icon.resize(comma);
  association.icon = icon;
  return association;
}

// Windows' splitting of a command line, one rule for every argument: 2n backslashes before a
// quote give n and toggle quoting, 2n+1 give n and a literal quote, other backslashes are taken
// as they are. (Windows reads the program name without escapes, since its file names hold no
// quote; POSIX file names may.)
std::vector<std::string> SplitWindowsCommandLine(const std::string& line) {
  std::vector<std::string> args;
  size_t i = 0;
  const auto isBlank = [&](size_t k) { return line[k] == ' ' || line[k] == '\t'; };
  for (;;) {
    while (i < line.size() && isBlank(i)) ++i;
    if (i == line.size()) return args;
    std::string arg;
    bool quoted = false;
    while (i < line.size() && (quoted || !isBlank(i))) {
      size_t backslashes = 0;
      while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == '"') {
        arg.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          arg.push_back('"');
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        arg.append(backslashes, '\\');
        if (i < line.size() && (quoted || !isBlank(i))) arg.push_back(line[i++]);
      }
    }
    args.push_back(arg);
  }
}

// One argument of an Exec value, quoted where the desktop entry rules ask for it.
std::string ExecArgument(const std::string& arg) {
  static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  std::string text;
  for (char c : arg) {
    if (c == '%') text += '%';
    text.push_back(c);
  }
  if (!arg.empty() && arg.find_first_of(kReserved) == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return quoted + "\"";
}

// A value of type string in a desktop entry file.
std::string EscapedValue(const std::string& value) {
  std::string text;
  for (char c : value) {
    switch (c) {
      case '\\': text += "\\\\"; break;
      case '\n': text += "\\n"; break;
      case '\t': text += "\\t"; break;
      case '\r': text += "\\r"; break;
      default: text.push_back(c);
    }
  }
  return text;
}

std::string EntryText(const Verb& verb, const std::string& icon) {
  const auto args = SplitWindowsCommandLine(verb.command);
  std::string text = "[Desktop Entry]\nType=Application\n";
  text += "Name=" + EscapedValue(verb.caption) + "\n";
  text += "Exec=" + DesktopExecLine(verb.command) + "\n";
  if (!args.empty() && !args.front().empty()) text += "TryExec=" + EscapedValue(args.front()) + "\n";
  if (!icon.empty()) text += "Icon=" + EscapedValue(icon) + "\n";
  text += std::string("MimeType=") + kApkMimeType + ";\n";
  text += "NoDisplay=true\n";  // a context-menu verb, not an application of the menus
  return text;
}

// A tool that is missing, fails or runs out of time leaves the entries written; only the
// folder's index is then behind them.
void RefreshDesktopDatabase(const std::string& folder) {
  RunDesktopTool({.argv = {"update-desktop-database", "-q", folder}, .deadline = std::chrono::seconds(5)});
}

}  // namespace

std::string DesktopEntriesFolder() { return XdgDataHome() + "/applications"; }

std::string QuotedCommandArgument(std::string_view argument) {
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
    } else {
      if (c == '"') quoted.append(backslashes + 1, '\\');
      backslashes = 0;
    }
    quoted.push_back(c);
  }
  quoted.append(backslashes, '\\');  // before the closing quote
  return quoted + "\"";
}

std::string DesktopExecLine(const std::string& command) {
  std::vector<std::string> args = SplitWindowsCommandLine(command);
  if (!args.empty() && args.front().find('%') != std::string::npos)
    args.insert(args.begin(), {"/bin/sh", "-c", "exec \"$0\" \"$@\""});
  std::string line;
  for (const std::string& arg : args) {
    if (!line.empty()) line.push_back(' ');
    line += arg == "%1" ? "%f" : ExecArgument(arg);
  }
  return EscapedValue(line);
}

void NotifyAssociationChanged(DesktopEntriesChange& change) {
  Association association;
  try {
    association = ReadAssociation();
  } catch (const RegistryError&) {
    return;
  }
  const std::string folder = DesktopEntriesFolder();
  std::map<std::string, std::string> wanted;  // file name, text
  for (const Verb& verb : association.verbs) wanted[VerbEntryFileName(verb.key)] = EntryText(verb, association.icon);
  std::vector<std::string> changed, stale;
  for (const auto& [name, text] : wanted)
    if (ReadFileIfPresent(folder + "/" + name) != text) changed.push_back(name);
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir))
      if (IsVerbEntry(entry->d_name) && !wanted.contains(entry->d_name)) stale.push_back(entry->d_name);
    closedir(dir);
  }
  if (changed.empty() && stale.empty()) return;

  // An entry of ours in the user's folder outranks the system's applications for the type, so
  // the default application before the first change is held once the entries moved it.
  if (!change.watch_) {
    change.defaultBefore_ = DefaultApplication(kApkMimeType);
    change.watch_ = std::make_unique<DesktopEntriesWatch>();
  }
  const std::string& before = change.defaultBefore_;
  change.holdsDefault_ = !before.empty() && (!IsVerbEntry(before) || wanted.contains(before));
  if (!changed.empty()) MakeFolders(folder, 0700);
  for (const std::string& name : changed) ReplaceFile(folder + "/" + name, wanted[name], 0644);
  for (const std::string& name : stale)
    if (unlink((folder + "/" + name).c_str()) != 0 && errno != ENOENT)
      throw PlatformError(errno, "Cannot remove", folder + "/" + name);
}

DesktopEntriesChange::DesktopEntriesChange() = default;

DesktopEntriesChange::~DesktopEntriesChange() = default;

void DesktopEntriesChange::Finish() {
  if (!watch_) return;
  RefreshDesktopDatabase(DesktopEntriesFolder());
  if (!holdsDefault_) return;
  watch_->AwaitChange();  // GIO reads the entries and their index again
  if (DefaultApplication(kApkMimeType) != defaultBefore_) SetDefaultApplication(defaultBefore_, kApkMimeType);
}

}  // namespace plat
