// Whether the OpenSSL configuration that Debian's openssl would read at its start leaves its
// providers and properties as they are without one, and lets the tool start: only then is a
// command's outcome in openssl.exe's own libcrypto code the tool's. A configuration may activate
// providers (the base provider alone has no MD5), set default properties ("fips=yes"), load
// engines or name object identifiers, and each changes what the tool prints or whether it
// succeeds; and a start-up that libcrypto refuses ends the tool before its command, with
// "config_diagnostics" set (as in Debian's own file).
#pragma once

#include <string>

// True when neither OPENSSL_CONF nor OPENSSL_MODULES is set and the system's configuration
// file keeps the defaults (ConfigurationKeepsDefaults).
bool ToolConfigurationIsDefault();

// True when the configuration file at `path` is missing (the tool goes on without one), holds
// exactly the bytes that Debian's openssl package ships in it (which keep the defaults: no
// further reading is needed), or, read as libcrypto reads it (includes and variables
// expanded), its start-up section ("openssl_conf") is absent or names only providers that it
// neither activates nor gives parameters and TLS settings ("ssl_conf", which these commands do
// not use) whose sections libcrypto's start-up accepts: the settings' section and each command
// section it names there and not empty. False for anything else, a file that cannot be read or
// parsed included.
bool ConfigurationKeepsDefaults(const std::string& path);
