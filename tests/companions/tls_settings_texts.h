// Configuration files whose TLS settings ("ssl_conf") libcrypto's start-up refuses, and one it
// takes; "config_diagnostics" set, as in Debian's own file, makes a refusal end the tool.
#pragma once

#define TLS_SETTINGS_START "config_diagnostics = 1\nopenssl_conf = init\n[init]\nssl_conf = tls\n"

inline constexpr const char* kTlsSectionMissing = TLS_SETTINGS_START;
inline constexpr const char* kTlsSectionEmpty = TLS_SETTINGS_START "[tls]\n";
inline constexpr const char* kTlsCommandSectionMissing = TLS_SETTINGS_START "[tls]\nsystem_default = commands\n";
inline constexpr const char* kTlsCommandSectionEmpty = TLS_SETTINGS_START "[tls]\nsystem_default = commands\n[commands]\n";
inline constexpr const char* kTlsSettingsComplete =
    TLS_SETTINGS_START "[tls]\nsystem_default = commands\n[commands]\nCipherString = DEFAULT\n";

#undef TLS_SETTINGS_START
