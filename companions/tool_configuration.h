// Whether the OpenSSL configuration that Debian's openssl would read at its start leaves its
// providers and properties as they are without one: only then is a command's outcome in
// openssl.exe's own libcrypto code the tool's. A configuration may activate providers (the
// base provider alone has no MD5), set default properties ("fips=yes"), load engines or name
// object identifiers, and each changes what the tool prints or whether it succeeds.
#pragma once

#include <string>

// True when neither OPENSSL_CONF nor OPENSSL_MODULES is set and the system's configuration
// file keeps the defaults (ConfigurationKeepsDefaults).
bool ToolConfigurationIsDefault();

// True when the configuration file at `path` is missing (the tool goes on without one) or, read
// as libcrypto reads it (includes and variables expanded), its start-up section ("openssl_conf")
// is absent or names only TLS settings ("ssl_conf", which these commands do not use) and
// providers that it neither activates nor gives parameters. Debian's own file is such a file.
// False for anything else, a file that cannot be read or parsed included.
bool ConfigurationKeepsDefaults(const std::string& path);
