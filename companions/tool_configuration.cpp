// The tool's configuration judged by what its start-up section sets up. libcrypto runs, at the
// tool's start, one module per entry of that section: "providers", "alg_section" (default
// properties), "engines", "oid_section", "random", "stbl_section", "ssl_conf" and any a
// provider adds. Only the two that leave these commands alone are let through, and providers
// only when none is activated and none has parameters: then the tool falls back to the
// default provider, as without a configuration.
#include "tool_configuration.h"

#include "crypto_objects.h"

#include <openssl/conf.h>
#include <openssl/err.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>

namespace {

using ConfPtr = std::unique_ptr<CONF, CryptoDeleter<NCONF_free>>;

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

}  // namespace

bool ConfigurationKeepsDefaults(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return true;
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
    if (name == "ssl_conf") continue;
    if (name != "providers" || !ProvidersKeepDefaults(conf.get(), module->value)) return false;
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
