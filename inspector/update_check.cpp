// The update check and the links.
#include "update_check.h"

#include "site_addresses.h"
#include "str_to_int.h"
#include "text.h"
#include "user_services.h"

namespace inspector {

namespace {

// The first `count` characters of `text` from `at` on (fewer when it ends sooner); a character
// is one UTF-8 sequence.
std::string Characters(const std::string& text, size_t at, int count) {
  size_t end = at;
  for (int taken = 0; end < text.size() && taken < count; ++taken) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(at, end - at);
}

}  // namespace

void WebBrowser1DocumentComplete(const std::string& documentUrl, const std::string& documentText) {
  const size_t domainAt = AsciiLower(documentUrl).find(AsciiLower(site::SiteDomain));
  if (domainAt == std::string::npos || domainAt == 0) return;

  static constexpr char tag[] = "ver:";
  const size_t tagAt = documentText.find(tag);
  if (tagAt == std::string::npos) return;

  const int version = StrToInt(Characters(documentText, tagAt + sizeof tag - 1, 4));
  if (version <= 3300) return;
  const auto answer = plat::User().MessageBox("发现新版本，请访问官方获取最新版！", "升级提示", plat::MsgIcon::Information,
                                              plat::MsgButtons::OkCancel, plat::MsgOwner::None);
  if (answer == plat::MsgResult::Ok) plat::User().OpenWithDefaultHandler(site::DownloadPage);
}

void MlURLButton1Click() { plat::User().OpenWithDefaultHandler(site::HomePage); }

void Image2Click() { plat::User().OpenWithDefaultHandler(site::MicroblogPage); }

}  // namespace inspector
