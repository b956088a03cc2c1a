// Parsing and writing the registry editor's export format for the store's tree.
#include "reg_file_format.h"

#include <algorithm>

namespace plat::reg {
namespace {

// Parse requires this exactly as the first non-blank line, after trimming spaces and tabs, and
// Format writes it followed by one blank line.
constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kRootName = "HKEY_CLASSES_ROOT";

// Only the bytes 'A' to 'Z' fold, so bytes of non-ASCII (e.g. UTF-8) names compare unchanged.
char AsciiFold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Orders subkeys for Format without regard to ASCII case; for example "apk" sorts before "Bin"
// because 'a' < 'b' once folded.
bool NameLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return AsciiFold(x) < AsciiFold(y); });
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // Sections that repeat a path merge into the same key, and a later "@=" line in any of them
  // replaces the earlier value; values always go to the key of the most recent header.
  Key Run() {
    Key root{std::string(kRootName), std::nullopt, {}};
    Key* current = nullptr;
    bool sawHeader = false;
    std::string_view line;
    while (NextLine(line)) {
      line = Trimmed(line);
      if (line.empty()) continue;
      if (!sawHeader) {
        if (line != kHeader) Fail("the first line is not \"" + std::string(kHeader) + "\"");
        sawHeader = true;
      } else if (line.front() == '[') {
        // "[HKEY_CLASSES_ROOT]" alone resolves to the root itself, so a value under it becomes the
        // root's value.
        current = &Section(root, line);
      } else {
        if (!current) Fail("a value stands before the first key");
        ReadValue(*current, line);
      }
    }
    if (!sawHeader) Fail("the text is empty");
    return root;
  }

 private:
  // The reported line is the last one read, so the "empty" failure after the loop reports how many
  // blank lines there were (0 for empty input).
  [[noreturn]] void Fail(const std::string& reason) const { throw FormatError(lineNumber_, reason); }

  static std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  }

  bool NextLine(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    // When no '\n' remains, find returns npos and min clamps it to the text's end; pos_ then
    // passes the size, so the next call ends the loop.
    const size_t end = std::min(text_.find('\n', pos_), text_.size());
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++lineNumber_;
    return true;
  }

  Key& Section(Key& root, std::string_view header) {
    if (header.back() != ']') Fail("a key header lacks its closing \"]\"");
    const std::string_view path = header.substr(1, header.size() - 2);
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
      const size_t slash = path.find('\\', start);
      // For example "HKEY_CLASSES_ROOT\.apk\shell" splits into three parts; a trailing or doubled
      // backslash yields an empty part that is refused below.
      parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    if (!SameName(parts.front(), kRootName)) Fail("a key lies outside HKEY_CLASSES_ROOT");
    // Counts names below the root, so 64 is accepted and 65 fails.
    if (parts.size() - 1 > kMaxKeyDepth) Fail("a key lies deeper than " + std::to_string(kMaxKeyDepth) + " levels");
    Key* key = &root;
    for (size_t i = 1; i < parts.size(); ++i) {
      if (parts[i].empty()) Fail("a key path holds an empty name");
      Key* child = key->FindSubkey(parts[i]);
      if (!child) {
        key->subkeys.push_back(Key{std::string(parts[i]), std::nullopt, {}});
        child = &key->subkeys.back();
      }
      key = child;
    }
    return *key;
  }

  void ReadValue(Key& key, std::string_view line) {
    // Only default values are read; a named value such as "x"="y" fails here.
    if (line.substr(0, 2) != "@=") Fail("a line is neither a key header nor a default value");
    line = Trimmed(line.substr(2));
    if (line.empty() || line.front() != '"') Fail("a default value is not a quoted text");
    std::string text;
    size_t i = 1;
    // The first unescaped quote ends the text; for example @="a\"b" yields a"b.
    for (; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\') {
        if (i + 1 >= line.size() || (line[i + 1] != '\\' && line[i + 1] != '"')) Fail("a quoted text holds an unknown escape");
        ++i;
      }
      text.push_back(line[i]);
    }
    if (i >= line.size()) Fail("a quoted text lacks its closing quote");
    if (!Trimmed(line.substr(i + 1)).empty()) Fail("text follows a quoted value");
    // A line break cannot reach here, because lines are split on '\n'; this catches '\r' and NUL.
    if (!Carriable(text)) Fail("a quoted text holds a line break or a NUL");
    key.value = std::move(text);
  }

  std::string_view text_;
  size_t pos_ = 0;
  int lineNumber_ = 0;
};

// Produces exactly the two escapes that ReadValue accepts, so Parse(Format(k)) gives back the same
// text.
std::string QuotedText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

void AppendKey(std::string& out, const Key& key, const std::string& path, bool isRoot) {
  // The root gets a section only when it has a value; every other key gets one, even without a
  // value, so that empty keys survive a round trip.
  if (!isRoot || key.value) {
    out += "[" + path + "]\n";
    if (key.value) out += "@=" + QuotedText(*key.value) + "\n";
    out.push_back('\n');
  }
  std::vector<const Key*> sorted;
  for (const Key& subkey : key.subkeys) sorted.push_back(&subkey);
  // stable_sort keeps the stored order for names that differ only in case.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Key* a, const Key* b) { return NameLess(a->name, b->name); });
  for (const Key* subkey : sorted) AppendKey(out, *subkey, path + "\\" + subkey->name, false);
}

}  // namespace

FormatError::FormatError(int lineNumber, const std::string& reason)
    : std::runtime_error("line " + std::to_string(lineNumber) + ": " + reason), line(lineNumber) {}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiFold(x) == AsciiFold(y); });
}

// The explicit length 3 keeps the NUL in the set, which a C string literal would end at.
bool Carriable(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos; }

Key* Key::FindSubkey(std::string_view subkeyName) {
  for (Key& subkey : subkeys)
    if (SameName(subkey.name, subkeyName)) return &subkey;
  return nullptr;
}
const Key* Key::FindSubkey(std::string_view subkeyName) const {
  return const_cast<Key*>(this)->FindSubkey(subkeyName);
}

Key Parse(std::string_view text) { return Parser(text).Run(); }

std::string Format(const Key& root) {
  std::string out = std::string(kHeader) + "\n\n";
  AppendKey(out, root, std::string(kRootName), true);
  return out;
}

}  // namespace plat::reg
