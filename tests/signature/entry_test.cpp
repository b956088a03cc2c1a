// The signature-entry test of both programs and the scratch names of an entry.
#include "signature_entry.h"

#include <gtest/gtest.h>

namespace {

// One entry path with the kind each program is expected to give it; an empty kind means that
// program does not treat the path as a signature entry.
struct EntryCase {
  const char* path;
  const char* inspectorKind;  // the kind the inspector sees, "" for none
  const char* checkerKind;    // the kind the checker sees, "" for none
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

// Going by the rows, case is ignored in folder and extension, and only the text after the last dot
// counts, so "CERT.v2.RSA" qualifies and "CERT.RSA.bak" does not. An empty stem as in ".RSA" still
// qualifies, and the entry must sit directly in META-INF.
const EntryCase kEntryCases[] = {
    {"META-INF\\CERT.RSA", ".rsa", ".rsa"},
    {"META-INF\\CERT.DSA", ".dsa", ".dsa"},
    {"meta-inf\\cert.rsa", ".rsa", ".rsa"},
    {"Meta-Inf\\Cert.Dsa", ".dsa", ".dsa"},
    {"META-INF\\CERT.v2.RSA", ".rsa", ".rsa"},
    {"META-INF\\.RSA", ".rsa", ".rsa"},
    {"META-INF\\CERT.SF", "", ""},
    {"META-INF\\CERT.RSA.bak", "", ""},
    {"META-INF\\CERT", "", ""},
    {"META-INF\\sub\\X.RSA", "", ""},
    {"sub\\META-INF\\X.RSA", "", ""},
    {"CERT.RSA", "", ""},
    {"META-INF", "", ""},
    {"META-INFO\\CERT.RSA", "", ""},
    // Only ASCII letters change case: a dotless capital I (U+0130) is no "I".
    {"META-\xC4\xB0NF\\CERT.RSA", "", ""},
    // ":" separates for the checker only; its folder keeps the ":".
    {"META-INF\\a:CERT.RSA", ".rsa", ""},
    {"META-INF:CERT.RSA", "", ""},
    {"X:META-INF\\CERT.RSA", "", ""},
};

class SignatureEntryTest : public testing::TestWithParam<EntryCase> {};

TEST_P(SignatureEntryTest, QualifiesByFolderAndExtension) {
  const EntryCase& c = GetParam();
  // Each path is tried with both kinds, so a ".rsa" row also checks that the DSA test refuses it,
  // and a row with an empty expected kind must match neither.
  for (const auto kind : {kRsaKind, kDsaKind}) {
    EXPECT_EQ(IsSignatureEntry(c.path, kind, kInspectorSeparators), c.inspectorKind == kind) << kind;
    EXPECT_EQ(IsSignatureEntry(c.path, kind, kCheckerSeparators), c.checkerKind == kind) << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, SignatureEntryTest, testing::ValuesIn(kEntryCases));

struct SplitCase {
  const char* path;
  const char* separators;
  const char* folder;
  const char* fileName;
};

// With backslash and colon as separators, "META-INF\a:b.RSA" splits at the colon, the last
// separator, so the folder keeps "a:". A path with no separator gives an empty folder.
const SplitCase kSplitCases[] = {
    {"META-INF\\CERT.RSA", "\\", "META-INF", "CERT.RSA"},
    {"META-INF\\sub\\X.RSA", "\\", "META-INF\\sub", "X.RSA"},
    {"CERT.RSA", "\\", "", "CERT.RSA"},
    {"META-INF\\a:b.RSA", "\\", "META-INF", "a:b.RSA"},
    {"META-INF\\a:b.RSA", "\\:", "META-INF\\a:", "b.RSA"},
    {"a:b", "\\:", "a:", "b"},
};

TEST(SplitEntryPathTest, SplitsAtTheLastSeparator) {
  for (const SplitCase& c : kSplitCases) {
    const TEntryPath parts = SplitEntryPath(c.path, c.separators);
    EXPECT_EQ(parts.folder, c.folder) << c.path;
    EXPECT_EQ(parts.fileName, c.fileName) << c.path;
  }
}

struct ScratchCase {
  const char* fileName;
  const char* signatureFile;
  const char* certificateFile;
};

// The certificate name swaps the text after the last dot for PEM (CERT.v2.RSA gives CERT.v2.PEM),
// or appends .PEM when there is no dot. Only the part after the last "/" is kept, so
// ../../etc/X.RSA lands at /tools/X.RSA.
const ScratchCase kScratchCases[] = {
    {"CERT.RSA", "/tools/CERT.RSA", "/tools/CERT.PEM"},
    {"cert.dsa", "/tools/cert.dsa", "/tools/cert.PEM"},
    {"CERT.v2.RSA", "/tools/CERT.v2.RSA", "/tools/CERT.v2.PEM"},
    {".RSA", "/tools/.RSA", "/tools/.PEM"},
    {"NODOT", "/tools/NODOT", "/tools/NODOT.PEM"},
    {"a \"b\" c.RSA", "/tools/a \"b\" c.RSA", "/tools/a \"b\" c.PEM"},
    // A "/" never leads out of the scratch folder.
    {"../../etc/X.RSA", "/tools/X.RSA", "/tools/X.PEM"},
    {"dir/.RSA", "/tools/.RSA", "/tools/.PEM"},
};

TEST(ScratchNamesTest, NamesBothFilesDirectlyInTheScratchFolder) {
  for (const ScratchCase& c : kScratchCases) {
    const TScratchFiles files = ScratchNames("/tools", c.fileName);
    EXPECT_EQ(files.signatureFile, c.signatureFile) << c.fileName;
    EXPECT_EQ(files.certificateFile, c.certificateFile) << c.fileName;
  }
}

}  // namespace
