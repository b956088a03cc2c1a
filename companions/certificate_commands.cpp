// The pkcs7 conversion and the MD5 fingerprint on libcrypto, with the tool's own output forms.
// The tool (OpenSSL 3's apps) writes, for `pkcs7 -print_certs`, per certificate of a
// signed-data block: "subject=" and "issuer=" followed by the name in its default name form
// (oneline: "CN = x, O = y", bytes above 0x7F escaped as \XX), a line end each, the PEM block of
// the certificate and an empty line; and, for `x509 -fingerprint -md5`, "md5 Fingerprint=" with
// the digest of the certificate's encoding, which the classic tool wrote as "MD5 Fingerprint=".
//
// Decoding runs in a library context of its own that holds only the null provider, so that no
// provider's algorithms are set up: that setup, for the public key that decoding a certificate
// tries to decode, would be most of what these commands cost. A key that cannot be decoded is no
// error to the tool either, and neither the certificate's encoding (its signed part is written
// as it was read) nor its names depend on the key. The digest is MD5's own routine over the
// certificate's encoding, which is what X509_digest computes.
#define OPENSSL_SUPPRESS_DEPRECATED  // MD5_Init and its kin: the digest without a provider
#include "certificate_commands.h"
#include "crypto_objects.h"
#include "posix_primitives.h"
#include "regular_file.h"

#include <openssl/md5.h>
#include <openssl/pem.h>
#include <openssl/provider.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct CertificateStackFree {
  void operator()(STACK_OF(X509) * certificates) const { sk_X509_pop_free(certificates, X509_free); }
};
using CertificateStackPtr = std::unique_ptr<STACK_OF(X509), CertificateStackFree>;

// The library context with the null provider alone, made once and kept for the life of the
// process; none when it cannot be made.
OSSL_LIB_CTX* DecodingContext() {
  static OSSL_LIB_CTX* const context = [] {
    OSSL_LIB_CTX* made = OSSL_LIB_CTX_new();
    if (made && OSSL_PROVIDER_load(made, "null") == nullptr) {
      OSSL_LIB_CTX_free(made);
      made = nullptr;
    }
    return made;
  }();
  return context;
}

template <typename T>
T* Decode(const ASN1_ITEM* item, const unsigned char** at, long length) {
  OSSL_LIB_CTX* context = DecodingContext();
  return context ? reinterpret_cast<T*>(ASN1_item_d2i_ex(nullptr, at, length, item, context, nullptr)) : nullptr;
}

// Far above any signature file or certificate file written from one: a larger input is left to
// the tool, which reads it as it goes, where this process would hold it whole.
constexpr off_t kLargestInput = off_t{16} << 20;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The path starts with a URI scheme ("file:", "http:"): the tool may read it as an address
// rather than as the file of that name.
bool HasUriScheme(const std::string& path) {
  const size_t colon = path.find(':');
  if (colon == std::string::npos || colon == 0 || !IsAsciiLetter(path[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    const char c = path[i];
    if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// The whole content of a plain path naming a regular file of at most kLargestInput bytes;
// nothing for anything else, a path that the tool may read as an address included.
std::optional<std::string> ReadSmallRegularFile(const std::string& path) {
  if (HasUriScheme(path)) return std::nullopt;
  return ReadRegularFile(path, kLargestInput);
}

// Creates or truncates the file as the tool's fopen(path, "w") does (mode 0666 less the umask).
bool WriteFile(const std::string& path, std::string_view bytes) {
  const plat::UniqueFd file(plat::RetryAfterSignal(
      [&] { return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); }));
  if (!file.Valid()) return false;
  while (!bytes.empty()) {
    const ssize_t written = plat::RetryAfterSignal([&] { return write(file.Get(), bytes.data(), bytes.size()); });
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool PrintName(BIO* out, const char* title, const X509_NAME* name) {
  return BIO_puts(out, title) > 0 && X509_NAME_print_ex(out, name, 0, XN_FLAG_ONELINE) >= 0 &&
         BIO_puts(out, "\n") > 0;
}

// The text of `pkcs7 -print_certs` for these certificates.
std::optional<std::string> PrintedCertificates(const STACK_OF(X509) * certificates) {
  const BioPtr out(BIO_new(BIO_s_mem()));
  if (!out) return std::nullopt;
  for (int i = 0; i < sk_X509_num(certificates); ++i) {
    X509* certificate = sk_X509_value(certificates, i);
    if (!PrintName(out.get(), "subject=", X509_get_subject_name(certificate)) ||
        !PrintName(out.get(), "issuer=", X509_get_issuer_name(certificate)) ||
        PEM_write_bio_X509(out.get(), certificate) != 1 || BIO_puts(out.get(), "\n") <= 0)
      return std::nullopt;
  }
  char* data = nullptr;
  const long size = BIO_get_mem_data(out.get(), &data);
  return std::string(data, static_cast<size_t>(size));
}

}  // namespace

bool ConvertSignatureFile(const std::string& signatureFile, const std::string& certificateFile) {
  const std::optional<std::string> der = ReadSmallRegularFile(signatureFile);
  if (!der || der->empty()) return false;
  const auto* at = reinterpret_cast<const unsigned char*>(der->data());
  const Pkcs7Ptr block(Decode<PKCS7>(ASN1_ITEM_rptr(PKCS7), &at, static_cast<long>(der->size())));
  // Bytes after the block are left unread by the tool; such a file is not one to be sure of.
  if (!block || at != reinterpret_cast<const unsigned char*>(der->data()) + der->size()) return false;
  if (!PKCS7_type_is_signed(block.get()) || block->d.sign == nullptr) return false;
  const STACK_OF(X509)* certificates = block->d.sign->cert;
  // Without certificates the tool writes an empty file; revocation lists it prints in a form
  // of their own. Both stay the tool's.
  if (sk_X509_num(certificates) <= 0 || sk_X509_CRL_num(block->d.sign->crl) > 0) return false;
  const std::optional<std::string> text = PrintedCertificates(certificates);
  return text && WriteFile(certificateFile, *text);
}

std::optional<std::string> Md5FingerprintLine(const std::string& certificateFile) {
  const std::optional<std::string> text = ReadSmallRegularFile(certificateFile);
  if (!text || text->empty()) return std::nullopt;
  const BioPtr in(BIO_new_mem_buf(text->data(), static_cast<int>(text->size())));
  const CertificateStackPtr certificates(sk_X509_new_null());
  if (!in || !certificates) return std::nullopt;
  char* name = nullptr;
  char* header = nullptr;
  unsigned char* data = nullptr;
  long length = 0;
  while (PEM_read_bio(in.get(), &name, &header, &data, &length) == 1) {
    const CryptoBytesPtr held(data);
    OPENSSL_free(name);
    OPENSSL_free(header);
    const unsigned char* at = data;
    X509Ptr certificate(Decode<X509>(ASN1_ITEM_rptr(X509), &at, length));
    if (!certificate || sk_X509_push(certificates.get(), certificate.get()) <= 0) return std::nullopt;
    certificate.release();
  }
  // Only a file that the conversion would write for the certificates read from it, byte for
  // byte, is taken: anything around, between or inside the blocks (a block of another kind, a
  // header, bytes after a certificate) could be read otherwise by the tool.
  if (sk_X509_num(certificates.get()) == 0 || PrintedCertificates(certificates.get()) != *text)
    return std::nullopt;
  unsigned char* encoding = nullptr;
  const int size = i2d_X509(sk_X509_value(certificates.get(), 0), &encoding);
  const CryptoBytesPtr heldEncoding(encoding);
  if (size <= 0) return std::nullopt;
  unsigned char digest[MD5_DIGEST_LENGTH];
  MD5_CTX md5;
  if (MD5_Init(&md5) != 1 || MD5_Update(&md5, encoding, static_cast<size_t>(size)) != 1 || MD5_Final(digest, &md5) != 1)
    return std::nullopt;
  std::string line = "MD5 Fingerprint=";
  for (int i = 0; i < MD5_DIGEST_LENGTH; ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X%c", digest[i], i + 1 == MD5_DIGEST_LENGTH ? '\n' : ':');
    line += pair;
  }
  return line;
}
