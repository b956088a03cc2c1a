// Parsing and writing the registry editor's export format for the tree of HKEY_CLASSES_ROOT.
#include "reg_file_format.h"

#include <algorithm>
#include <cstdio>

namespace plat::reg {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kRootName = "HKEY_CLASSES_ROOT";

char AsciiFold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool NameLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return AsciiFold(x) < AsciiFold(y); });
}

template <typename Item>
Item* FindNamed(std::vector<Item>& items, std::string_view name) {
  for (auto& item : items)
    if (SameName(item.name, name)) return &item;
  return nullptr;
}

void AppendUtf16(std::string& out, uint32_t unit) {
  out.push_back(static_cast<char>(unit & 0xff));
  out.push_back(static_cast<char>(unit >> 8));
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  }
}

// Decodes the UTF-8 sequence at `i`, advancing `i`; a broken sequence gives U+FFFD and skips
// one byte.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int length = lead < 0x80 ? 1 : (lead & 0xe0) == 0xc0 ? 2 : (lead & 0xf0) == 0xe0 ? 3 : (lead & 0xf8) == 0xf0 ? 4 : 0;
  if (length == 1) {
    ++i;
    return lead;
  }
  uint32_t cp = length == 2 ? (lead & 0x1f) : length == 3 ? (lead & 0x0f) : (lead & 0x07);
  bool ok = length != 0 && i + length <= s.size();
  for (int k = 1; ok && k < length; ++k) {
    ok = (byte(i + k) & 0xc0) == 0x80;
    cp = (cp << 6) | (byte(i + k) & 0x3f);
  }
  static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (!ok || cp < kMinimum[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
    ++i;
    return 0xfffd;
  }
  i += length;
  return cp;
}

// ---- parsing ----

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
  }

  Key Run() {
    Key root;
    root.name = std::string(kRootName);
    Key* current = nullptr;
    bool sawHeader = false;
    std::string line;
    while (NextLogicalLine(line)) {
      const std::string_view trimmed = Trimmed(line);
      if (trimmed.empty() || trimmed.front() == ';') continue;
      if (!sawHeader) {
        if (trimmed != kHeader) Fail("the first line is not \"" + std::string(kHeader) + "\"");
        sawHeader = true;
      } else if (trimmed.front() == '[') {
        current = &Section(root, trimmed);
      } else {
        if (!current) Fail("a value stands before the first key");
        ReadValue(*current, trimmed);
      }
    }
    if (!sawHeader) Fail("the text is empty");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const { throw FormatError(lineNumber_, reason); }

  static std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  }

  bool NextPhysicalLine(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const size_t end = std::min(text_.find('\n', pos_), text_.size());
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    ++lineNumber_;
    return true;
  }

  // A line of a value whose hex data goes on ends with "\"; the next line continues it.
  bool NextLogicalLine(std::string& out) {
    std::string_view line;
    if (!NextPhysicalLine(line)) return false;
    out.assign(line);
    if (Trimmed(out).substr(0, 1) == "[") return true;
    while (!Trimmed(out).empty() && Trimmed(out).back() == '\\') {
      out.resize(out.find_last_of('\\'));
      if (!NextPhysicalLine(line)) Fail("the text ends inside a continued line");
      out.append(Trimmed(line));
    }
    return true;
  }

  Key& Section(Key& root, std::string_view header) {
    if (header.back() != ']') Fail("a key header lacks its closing \"]\"");
    std::string_view path = header.substr(1, header.size() - 2);
    if (!path.empty() && path.front() == '-') Fail("the store may not hold key deletions");
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
      const size_t slash = path.find('\\', start);
      parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    if (!SameName(parts.front(), kRootName)) Fail("a key lies outside HKEY_CLASSES_ROOT");
    Key* key = &root;
    for (size_t i = 1; i < parts.size(); ++i) {
      if (parts[i].empty()) Fail("a key path holds an empty name");
      Key* child = key->FindSubkey(parts[i]);
      if (!child) {
        key->subkeys.push_back(Key{std::string(parts[i]), {}, {}});
        child = &key->subkeys.back();
      }
      key = child;
    }
    return *key;
  }

  // A quoted text at `s` with the escapes "\\" and "\""; advances `s` past the closing quote.
  std::string Quoted(std::string_view& s) const {
    std::string out;
    size_t i = 1;
    for (; i < s.size() && s[i] != '"'; ++i) {
      if (s[i] == '\\') {
        if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) Fail("a quoted text holds an unknown escape");
        ++i;
      }
      out.push_back(s[i]);
    }
    if (i >= s.size()) Fail("a quoted text lacks its closing quote");
    s.remove_prefix(i + 1);
    return out;
  }

  std::string HexBytes(std::string_view s) const {
    std::string out;
    s = Trimmed(s);
    while (!s.empty()) {
      const auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        c = AsciiFold(c);
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        Fail("hex data holds a character that is not a hex digit");
      };
      if (s.size() < 2) Fail("hex data ends inside a byte");
      out.push_back(static_cast<char>(digit(s[0]) * 16 + digit(s[1])));
      s = Trimmed(s.substr(2));
      if (s.empty()) break;
      if (s.front() != ',') Fail("hex bytes are not separated by commas");
      s = Trimmed(s.substr(1));
    }
    return out;
  }

  void ReadValue(Key& key, std::string_view line) {
    Value value;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else if (line.front() == '"') {
      value.name = Quoted(line);
    } else {
      Fail("a line is neither a key header nor a value");
    }
    line = Trimmed(line);
    if (line.empty() || line.front() != '=') Fail("a value name is not followed by \"=\"");
    line = Trimmed(line.substr(1));
    if (line == "-") Fail("the store may not hold value deletions");
    if (!line.empty() && line.front() == '"') {
      value.type = kString;
      value.data = StringData(Quoted(line));
      if (!Trimmed(line).empty()) Fail("text follows a quoted value");
    } else if (line.substr(0, 6) == "dword:") {
      const std::string_view digits = line.substr(6);
      if (digits.empty() || digits.size() > 8 ||
          digits.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        Fail("a dword value is not 1 to 8 hex digits");
      const uint32_t number = static_cast<uint32_t>(std::stoul(std::string(digits), nullptr, 16));
      value.type = kDword;
      for (int shift = 0; shift < 32; shift += 8) value.data.push_back(static_cast<char>((number >> shift) & 0xff));
    } else if (line.substr(0, 4) == "hex:") {
      value.type = kBinary;
      value.data = HexBytes(line.substr(4));
    } else if (line.substr(0, 4) == "hex(") {
      const size_t close = line.find("):");
      const std::string_view digits = line.substr(4, close == std::string_view::npos ? 0 : close - 4);
      if (digits.empty() || digits.size() > 8 ||
          digits.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        Fail("a hex(N) value has no valid type number");
      value.type = static_cast<uint32_t>(std::stoul(std::string(digits), nullptr, 16));
      value.data = HexBytes(line.substr(close + 2));
    } else {
      Fail("a value has data of an unknown form");
    }
    if (Value* existing = key.FindValue(value.name)) {
      existing->type = value.type;
      existing->data = std::move(value.data);
    } else {
      key.values.push_back(std::move(value));
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
  int lineNumber_ = 0;
};

// ---- writing ----

std::string QuotedText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// String data that the quoted form gives back unchanged: one terminator, no other NUL, no line
// break, nothing that UTF-8 cannot carry.
bool QuotableString(const std::string& data) {
  return StringData(TextOfStringData(data)) == data &&
         TextOfStringData(data).find_first_of("\r\n") == std::string::npos;
}

void AppendHexData(std::string& out, const std::string& data) {
  size_t column = out.size() - out.rfind('\n') - 1;
  char byte[4];
  for (size_t i = 0; i < data.size(); ++i) {
    std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(data[i]));
    out += byte;
    column += 2;
    if (i + 1 < data.size()) {
      out.push_back(',');
      ++column;
      if (column > 76) {  // wrapped as the registry editor wraps long hex data
        out += "\\\n  ";
        column = 2;
      }
    }
  }
}

void AppendValue(std::string& out, const Value& value) {
  out += value.name.empty() ? "@" : QuotedText(value.name);
  out.push_back('=');
  char prefix[24];
  if (value.type == kString && QuotableString(value.data)) {
    out += QuotedText(TextOfStringData(value.data));
  } else if (value.type == kDword && value.data.size() == 4) {
    uint32_t number = 0;
    for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value.data[i]);
    std::snprintf(prefix, sizeof prefix, "dword:%08x", number);
    out += prefix;
  } else {
    if (value.type == kBinary)
      out += "hex:";
    else {
      std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
      out += prefix;
    }
    AppendHexData(out, value.data);
  }
  out.push_back('\n');
}

void AppendKey(std::string& out, const Key& key, const std::string& path, bool isRoot) {
  if (!isRoot || !key.values.empty()) {
    out += "[" + path + "]\n";
    if (const Value* byDefault = key.FindValue("")) AppendValue(out, *byDefault);
    for (const Value& value : key.values)
      if (!value.name.empty()) AppendValue(out, value);
    out.push_back('\n');
  }
  std::vector<const Key*> sorted;
  for (const Key& subkey : key.subkeys) sorted.push_back(&subkey);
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

Key* Key::FindSubkey(std::string_view subkeyName) { return FindNamed(subkeys, subkeyName); }
const Key* Key::FindSubkey(std::string_view subkeyName) const {
  return const_cast<Key*>(this)->FindSubkey(subkeyName);
}
Value* Key::FindValue(std::string_view valueName) { return FindNamed(values, valueName); }
const Value* Key::FindValue(std::string_view valueName) const {
  return const_cast<Key*>(this)->FindValue(valueName);
}

std::string StringData(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x10000) {
      AppendUtf16(out, cp);
    } else {
      AppendUtf16(out, 0xd800 + ((cp - 0x10000) >> 10));
      AppendUtf16(out, 0xdc00 + ((cp - 0x10000) & 0x3ff));
    }
  }
  AppendUtf16(out, 0);
  return out;
}

std::string TextOfStringData(std::string_view data) {
  std::string out;
  const auto unit = [&](size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(data[i])) |
           (static_cast<uint32_t>(static_cast<unsigned char>(data[i + 1])) << 8);
  };
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    uint32_t cp = unit(i);
    if (cp == 0) break;
    if (cp >= 0xd800 && cp <= 0xdbff && i + 3 < data.size() && unit(i + 2) >= 0xdc00 && unit(i + 2) <= 0xdfff) {
      cp = 0x10000 + ((cp - 0xd800) << 10) + (unit(i + 2) - 0xdc00);
      i += 2;
    } else if (cp >= 0xd800 && cp <= 0xdfff) {
      cp = 0xfffd;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

Key Parse(std::string_view text) { return Parser(text).Run(); }

std::string Format(const Key& root) {
  std::string out = std::string(kHeader) + "\n\n";
  AppendKey(out, root, std::string(kRootName), true);
  return out;
}

}  // namespace plat::reg
