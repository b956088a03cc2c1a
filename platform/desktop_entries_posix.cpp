// The association-changed notification on POSIX: desktop entries for the verbs of the ProgID
// that ".apk" names in the registry store.
#include "desktop_entries.h"

#include "file_replace.h"
#include "process.h"
#include "registry.h"
#include "xdg_folders.h"

#include <cstdlib>
#include <cstdio>
#include <dirent.h>
#include <optional>
#include <set>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

constexpr char kEntryPrefix[] = "pravina-verb-";
constexpr char kEntrySuffix[] = ".desktop";
constexpr char kApkMimeType[] = "application/vnd.android.package-archive";

struct Verb {
  std::string key, caption, command;
};

struct Association {
  std::vector<Verb> verbs;
  std::string icon;
};

// The default value of an existing key, or nothing when the key is missing or its value is not
// text.
std::optional<std::string> DefaultValueOf(const std::string& path) {
  Registry registry;
  if (!registry.OpenKeyReadOnly(path)) return std::nullopt;
  try {
    return registry.ReadDefaultString();
  } catch (const RegistryError&) {
    return std::nullopt;  // a value of another type than text
  }
}

// The verbs with a command of the ProgID that ".apk" names. Throws RegistryError when the store
// cannot be read.
Association ReadAssociation() {
  Association association;
  Registry probe;
  probe.KeyExists("\\.apk");  // throws when the store cannot be read or parsed
  const std::string progId = DefaultValueOf("\\.apk").value_or("");
  if (progId.find_first_not_of(" \t\r\n") == std::string::npos) return association;
  Registry shell;
  if (!shell.OpenKeyReadOnly("\\" + progId + "\\shell")) return association;
  for (const std::string& key : shell.SubKeyNames()) {
    const std::string verbPath = "\\" + progId + "\\shell\\" + key;
    const std::string command = DefaultValueOf(verbPath + "\\command").value_or("");
    if (command.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    std::string caption = DefaultValueOf(verbPath).value_or("");
    if (caption.empty()) caption = key;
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

// Windows' splitting of a command line: the program name ends at its closing quote (or the
// first blank) with backslashes taken as they are; in the later arguments 2n backslashes before
// a quote give n and toggle quoting, 2n+1 give n and a literal quote.
std::vector<std::string> SplitWindowsCommandLine(const std::string& line) {
  std::vector<std::string> args;
  size_t i = 0;
  const auto isBlank = [&](size_t k) { return line[k] == ' ' || line[k] == '\t'; };
  while (i < line.size() && isBlank(i)) ++i;
  if (i == line.size()) return args;
  std::string program;
  if (line[i] == '"') {
    const size_t close = line.find('"', i + 1);
    program = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
    i = close == std::string::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && !isBlank(i)) program.push_back(line[i++]);
  }
  args.push_back(program);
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

// The entry file's name for a verb key: letters and digits kept, any other byte as "_xx".
std::string EntryFileName(const std::string& verbKey) {
  std::string name = kEntryPrefix;
  char hex[4];
  for (unsigned char c : verbKey) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      name.push_back(static_cast<char>(c));
    } else {
      std::snprintf(hex, sizeof hex, "_%02x", c);
      name += hex;
    }
  }
  return name + kEntrySuffix;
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

void RefreshDesktopDatabase(const std::string& folder) {
  const std::string tool = FindInPath("update-desktop-database");
  if (tool.empty()) return;
  if (auto child = ChildProcess::Start(tool, {"update-desktop-database", "-q", folder}, ChildStreams::NullDevice))
    child->Wait();
}

}  // namespace

std::string DesktopEntriesFolder() { return XdgDataHome() + "/applications"; }

std::string DesktopExecLine(const std::string& command) {
  std::string line;
  for (const std::string& arg : SplitWindowsCommandLine(command)) {
    if (!line.empty()) line.push_back(' ');
    line += arg == "%1" ? "%f" : ExecArgument(arg);
  }
  return EscapedValue(line);
}

void NotifyAssociationChanged() {
  Association association;
  try {
    association = ReadAssociation();
  } catch (const RegistryError&) {
    return;
  }
  const std::string folder = DesktopEntriesFolder();
  try {
    MakeFolders(folder, 0700);
  } catch (const std::system_error&) {
    return;
  }
  std::set<std::string> current;
  for (const Verb& verb : association.verbs) {
    const std::string name = EntryFileName(verb.key);
    current.insert(name);
    try {
      ReplaceFile(folder + "/" + name, EntryText(verb, association.icon), 0644);
    } catch (const std::system_error&) {
      // skipped, as the header says
    }
  }
  if (DIR* dir = opendir(folder.c_str())) {
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.starts_with(kEntryPrefix) && name.ends_with(kEntrySuffix) && !current.contains(name))
        stale.push_back(name);
    }
    closedir(dir);
    for (const auto& name : stale) unlink((folder + "/" + name).c_str());
  }
  RefreshDesktopDatabase(folder);
}

}  // namespace plat
