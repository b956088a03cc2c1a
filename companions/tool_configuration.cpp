// The tool's configuration judged by what its start-up section sets up. libcrypto runs, at the
// tool's start, one module per entry of that section: "providers", "alg_section" (default
// properties), "engines", "oid_section", "random", "stbl_section", "ssl_conf" and any a
// provider adds. Only the two that leave these commands alone are let through: providers only
// when none is activated and none has parameters (then the tool falls back to the default
// provider, as without a configuration), TLS settings only when their start-up cannot fail.
//
// Debian's own file is known by its digest, so that the common case costs a read and a hash
// instead of a parse: the parse of its 12 KB is more than the rest of a command here.
#define OPENSSL_SUPPRESS_DEPRECATED  // SHA256_Init and its kin: the digest without a provider
#include "tool_configuration.h"

#include "crypto_objects.h"
#include "regular_file.h"

#include <openssl/conf.h>
#include <openssl/err.h>
#include <openssl/sha.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>

namespace {

using ConfPtr = std::unique_ptr<CONF, CryptoDeleter<NCONF_free>>;

// /etc/ssl/openssl.cnf as Debian's openssl package ships it (the same from 3.0.19 to 3.0.22 of
// bookworm): its start-up section is empty, it includes nothing and expands no environment
// variable, so its bytes alone settle that it keeps the defaults.
constexpr off_t kShippedSize = 12332;
constexpr std::string_view kShippedSha256 = "7ae8cae2e64856b34c80276deb1dcf60f76da27bc1e00382201ba7bb7dc33311";

bool IsShippedFile(const std::string& path) {
  const std::optional<std::string> bytes = ReadRegularFile(path, kShippedSize);
  if (!bytes || bytes->size() != static_cast<size_t>(kShippedSize)) return false;
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256_CTX sha256;
  if (SHA256_Init(&sha256) != 1 || SHA256_Update(&sha256, bytes->data(), bytes->size()) != 1 ||
      SHA256_Final(digest, &sha256) != 1)
    return false;
  char hex[2 * SHA256_DIGEST_LENGTH + 1];
  for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
  return kShippedSha256 == hex;
}

// The section of that name, when the file has it.
const STACK_OF(CONF_VALUE) * Section(CONF* conf, const char* name) {
  return name == nullptr ? nullptr : NCONF_get_section(conf, name);
}

bool ProvidersKeepDefaults(CONF* conf, const char* sectionName) {
  const STACK_OF(CONF_VALUE)* providers = Section(conf, sectionName);
  if (providers == nullptr) return false;
  for (int i = 0; i < sk_CONF_VALUE_num(providers); ++i) {
    // A provider's own section: "activate", "module", "soft_load" and its parameters.
    const STACK_OF(CONF_VALUE)* settings = Section(conf, sk_CONF_VALUE_value(providers, i)->value);
    if (settings == nullptr || sk_CONF_VALUE_num(settings) != 0) return false;
  }
  return true;
}

// libcrypto's start-up takes TLS settings only when their section lists at least one named
// set of commands and each set's section holds at least one command (the commands themselves
// are read by libssl, later, which these commands never load). Anything else fails the start-up,
// which ends the tool under "config_diagnostics"; it is left to the tool whether set or not.
bool TlsSettingsAccepted(CONF* conf, const char* sectionName) {
  const STACK_OF(CONF_VALUE)* sets = Section(conf, sectionName);
  if (sk_CONF_VALUE_num(sets) <= 0) return false;
  for (int i = 0; i < sk_CONF_VALUE_num(sets); ++i)
    if (sk_CONF_VALUE_num(Section(conf, sk_CONF_VALUE_value(sets, i)->value)) <= 0) return false;
  return true;
}

}  // namespace

bool ConfigurationKeepsDefaults(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return true;
  if (IsShippedFile(path)) return true;
  const ConfPtr conf(NCONF_new(nullptr));
  long errorLine = -1;
  if (!conf || NCONF_load(conf.get(), path.c_str(), &errorLine) <= 0) return false;
  const char* startup = NCONF_get_string(conf.get(), nullptr, "openssl_conf");
  ERR_clear_error();  // a file without a start-up section is no error
  if (startup == nullptr) return true;
  const STACK_OF(CONF_VALUE)* modules = Section(conf.get(), startup);
  if (modules == nullptr) return false;
  for (int i = 0; i < sk_CONF_VALUE_num(modules); ++i) {
    const CONF_VALUE* module = sk_CONF_VALUE_value(modules, i);
    const std::string_view name = module->name;
    const bool accepted = name == "ssl_conf"    ? TlsSettingsAccepted(conf.get(), module->value)
                          : name == "providers" ? ProvidersKeepDefaults(conf.get(), module->value)
                                                : false;
    if (!accepted) return false;
  }
  return true;
}

bool ToolConfigurationIsDefault() {
  if (std::getenv("OPENSSL_CONF") != nullptr || std::getenv("OPENSSL_MODULES") != nullptr) return false;
  // The file the tool reads without OPENSSL_CONF: openssl.cnf in the OpenSSL folder that
  // Debian's build of libcrypto fixed, the same for the tool and for this static copy.
  char* file = CONF_get1_default_config_file();
  const bool keeps = file != nullptr && ConfigurationKeepsDefaults(file);
  OPENSSL_free(file);
  return keeps;
}
