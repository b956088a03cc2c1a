// openssl.exe of the bundle. The two command lines that the programs run, written exactly as
// they write them, are done here on libcrypto (certificate_commands.h) when the tool's
// configuration keeps its defaults (tool_configuration.h); when that cannot be sure of the
// outcome, and for every other command line, Debian's openssl runs with the same
// arguments, as the tool itself or, for the -fingerprint option (also written --fingerprint),
// with its fingerprint line in the classic form. Without arguments openssl reads its commands
// from standard input, so that case is filtered too.
#include "certificate_commands.h"
#include "classic_forms.h"
#include "tool_adapter.h"
#include "tool_configuration.h"

#include <openssl/crypto.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// The arguments after the program name equal `form`, where an empty piece stands for a file
// path. A path of "-" is the tool's standard input or output, which the commands here do not
// read or write.
bool IsForm(const std::vector<std::string_view>& arguments, std::initializer_list<std::string_view> form) {
  if (arguments.size() != form.size()) return false;
  size_t i = 0;
  for (std::string_view piece : form) {
    const std::string_view argument = arguments[i++];
    if (piece.empty() ? argument == "-" : argument != piece) return false;
  }
  return true;
}

bool RunInProcess(const std::vector<std::string_view>& arguments) {
  const bool conversion =
      IsForm(arguments, {"pkcs7", "-inform", "DER", "-in", "", "-out", "", "-outform", "PEM", "-print_certs"});
  const bool fingerprint = IsForm(arguments, {"x509", "-noout", "-in", "", "-fingerprint", "-md5"});
  if (!conversion && !fingerprint) return false;
  // The commands here apply no configuration (the tool's is only looked at, to leave any that
  // changes something to the tool), print none of libcrypto's error texts and look up no
  // algorithm by name; what libcrypto would set up for those, and free again at exit, is left
  // out of this short process.
  OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS | OPENSSL_INIT_NO_ADD_ALL_CIPHERS |
                          OPENSSL_INIT_NO_ADD_ALL_DIGESTS | OPENSSL_INIT_NO_ATEXIT,
                      nullptr);
  if (!ToolConfigurationIsDefault()) return false;
  if (conversion) return ConvertSignatureFile(std::string(arguments[4]), std::string(arguments[6]));
  const std::optional<std::string> line = Md5FingerprintLine(std::string(arguments[3]));
  if (!line) return false;
  // Done even when the line cannot be written (its reader has gone): the tool too ends with 0.
  std::fwrite(line->data(), 1, line->size(), stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // As the tool does: a write to a reader that has gone fails instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  if (RunInProcess(std::vector<std::string_view>(argv + 1, argv + argc))) return 0;
  bool fingerprint = argc == 1;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-fingerprint") == 0 || std::strcmp(argv[i], "--fingerprint") == 0) fingerprint = true;
  if (!fingerprint) return ExecTool(SYSTEM_OPENSSL, argc, argv);
  return RunAdapted(SYSTEM_OPENSSL, argc, argv, kOpensslClassicForms);
}
