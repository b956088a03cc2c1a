// The judgement of an OpenSSL configuration file: which leave the tool's providers and
// properties as they are without one, and which do not.
#include "scratch_folder.h"
#include "tls_settings_texts.h"
#include "tool_configuration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace {

struct ConfigurationCase {
  const char* name;
  const char* text;  // the file's content ("FOLDER" the folder that holds it); none: no file
  bool keepsDefaults;
};

void PrintTo(const ConfigurationCase& c, std::ostream* out) { *out << c.name; }

const ConfigurationCase kConfigurationCases[] = {
    {"Missing", nullptr, true},
    {"WithoutStartupSection", "oid_section = oids\n[oids]\nmine = 1.2.3.4\n", true},
    {"EmptyStartupSection", "openssl_conf = init\n[init]\n", true},
    {"ProvidersNotActivated", "openssl_conf = init\n[init]\nproviders = p\n[p]\ndefault = d\n[d]\n", true},
    {"TlsSettingsComplete", kTlsSettingsComplete, true},
    {"TlsSectionMissing", kTlsSectionMissing, false},
    {"TlsSectionEmpty", kTlsSectionEmpty, false},
    {"TlsCommandSectionMissing", kTlsCommandSectionMissing, false},
    {"TlsCommandSectionEmpty", kTlsCommandSectionEmpty, false},
    {"ProviderActivated", "openssl_conf = init\n[init]\nproviders = p\n[p]\nbase = b\n[b]\nactivate = 1\n", false},
    {"ProviderWithParameters", "openssl_conf = init\n[init]\nproviders = p\n[p]\ndefault = d\n[d]\nmodule = x.so\n",
     false},
    {"DefaultProperties", "openssl_conf = init\n[init]\nalg_section = a\n[a]\ndefault_properties = fips=yes\n", false},
    {"ObjectIdentifiers", "openssl_conf = init\n[init]\noid_section = o\n[o]\nmine = 1.2.3.4\n", false},
    {"Engines", "openssl_conf = init\n[init]\nengines = e\n[e]\n", false},
    {"IncludeSettingNothing", "openssl_conf = init\n.include FOLDER/plain.cnf\n", true},
    {"ActivatedInAnInclude", "openssl_conf = init\n.include FOLDER/activating.cnf\n", false},
    {"StartupSectionMissing", "openssl_conf = nowhere\n", false},
    {"ProviderSectionMissing", "openssl_conf = init\n[init]\nproviders = p\n[p]\ndefault = nowhere\n", false},
    {"Unparsable", "openssl_conf = init\n[init\n", false},
};

class ToolConfigurationTest : public ::testing::TestWithParam<ConfigurationCase> {};

TEST_P(ToolConfigurationTest, KeepsDefaultsOnlyWhenNothingIsSetUp) {
  const ScratchFolder folder;
  folder.Write("plain.cnf", "[init]\nproviders = p\n[p]\ndefault = d\n[d]\n");
  folder.Write("activating.cnf", "[init]\nproviders = p\n[p]\nbase = b\n[b]\nactivate = 1\n");
  const std::string path = folder.Path() + "/openssl.cnf";
  if (GetParam().text)
    folder.Write("openssl.cnf", std::regex_replace(GetParam().text, std::regex("FOLDER"), folder.Path()));
  EXPECT_EQ(ConfigurationKeepsDefaults(path), GetParam().keepsDefaults);
}

INSTANTIATE_TEST_SUITE_P(Files, ToolConfigurationTest, ::testing::ValuesIn(kConfigurationCases),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr const char* kDistributionsFile = "/usr/lib/ssl/openssl.cnf";

// The distribution's own file, which the tool reads when nothing else is named.
TEST(ToolConfiguration, DistributionsFileKeepsDefaults) {
  EXPECT_TRUE(ConfigurationKeepsDefaults(kDistributionsFile));
  EXPECT_EQ(ToolConfigurationIsDefault(), getenv("OPENSSL_CONF") == nullptr && getenv("OPENSSL_MODULES") == nullptr);
}

// The distribution's file with a line added is judged by what it then says, not taken for the
// file as shipped: a comment changes nothing, TLS settings without their section do.
TEST(ToolConfiguration, DistributionsFileChangedIsReadAnew) {
  std::ifstream in(kDistributionsFile, std::ios::binary);
  ASSERT_TRUE(in) << kDistributionsFile;
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const ScratchFolder folder;
  EXPECT_TRUE(ConfigurationKeepsDefaults(folder.Write("commented.cnf", shipped + "# changed\n")));
  EXPECT_FALSE(ConfigurationKeepsDefaults(folder.Write("refused.cnf", shipped + "[openssl_init]\nssl_conf = tls\n")));
}

}  // namespace
