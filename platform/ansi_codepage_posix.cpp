// ToAnsiCodePage with iconv, one character at a time so that each unmappable one becomes "?".
#include "ansi_codepage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

namespace plat {
namespace {

size_t CharacterLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

struct Converter {
  iconv_t cd;
  explicit Converter(const char* to) : cd(iconv_open(to, "UTF-8")) {}
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

// The locale that the environment names for the character set, as setlocale reads it.
std::string NamedLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  return {};
}

// The character set of the user's locale. When the C library has no such locale (one that is
// not generated), the set comes from the locale's name, as Qt takes it: the part after "." up
// to any "@", UTF-8 when the name has none.
std::string CharacterSet() {
  const std::string name = NamedLocale();
  if (!name.empty()) {
    if (locale_t known = newlocale(LC_CTYPE_MASK, name.c_str(), locale_t{})) {
      freelocale(known);
    } else {
      const size_t dot = name.find('.');
      const std::string set = dot == std::string::npos ? "" : name.substr(dot + 1, name.find('@', dot) - dot - 1);
      return set.empty() ? "UTF-8" : set;
    }
  }
  return nl_langinfo(CODESET);
}

bool IsUtf8(const std::string& set) { return strcasecmp(set.c_str(), "UTF-8") == 0 || strcasecmp(set.c_str(), "utf8") == 0; }

}  // namespace

std::string ToAnsiCodePage(const std::string& utf8) {
  const std::string codeset = CharacterSet();
  if (IsUtf8(codeset)) return utf8;
  Converter converter(codeset.c_str());
  // A set that a locale's name gives but iconv does not know is taken for UTF-8.
  if (converter.cd == reinterpret_cast<iconv_t>(-1)) return utf8;
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = std::min(CharacterLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    char in[4], result[16];
    std::memcpy(in, utf8.data() + i, length);
    char* inPtr = in;
    char* outPtr = result;
    size_t inLeft = length, outLeft = sizeof result;
    if (iconv(converter.cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0)
      out.append(result, static_cast<size_t>(outPtr - result));
    else
      out += '?';
    iconv(converter.cd, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    i += length;
  }
  return out;
}

}  // namespace plat
