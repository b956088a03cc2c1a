// ToAnsiCodePage with iconv, one character at a time so that each unmappable one becomes "?".
#include "ansi_codepage.h"

#include <algorithm>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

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

}  // namespace

std::string ToAnsiCodePage(const std::string& utf8) {
  const char* codeset = nl_langinfo(CODESET);
  if (std::strcmp(codeset, "UTF-8") == 0) return utf8;
  Converter converter(codeset);
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = std::min(CharacterLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    char in[4], result[16];
    std::memcpy(in, utf8.data() + i, length);
    char* inPtr = in;
    char* outPtr = result;
    size_t inLeft = length, outLeft = sizeof result;
    const bool usable = converter.cd != reinterpret_cast<iconv_t>(-1);
    if (usable && iconv(converter.cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0)
      out.append(result, static_cast<size_t>(outPtr - result));
    else
      out += '?';
    if (usable) iconv(converter.cd, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    i += length;
  }
  return out;
}

}  // namespace plat
