// Certificates, revocation lists and signed-data blocks for the openssl.exe tests.
#include "signature_inputs.h"

#include "crypto_objects.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, CryptoDeleter<EVP_PKEY_free>>;
using CrlPtr = std::unique_ptr<X509_CRL, CryptoDeleter<X509_CRL_free>>;

// Turns a failed libcrypto step into a std::runtime_error whose text is "libcrypto: " plus the
// step's name, so every builder below either returns a complete encoding or throws.
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("libcrypto: ") + what);
}

// Each call generates a new P-256 key, so every certificate and revocation list is signed by a key
// of its own; EVP_EC_gen gives null on failure, which Check turns into an exception.
KeyPtr NewKey() {
  KeyPtr key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key");
  return key;
}

// With a null output pointer the I2d function allocates the buffer itself and returns its length;
// the DER is copied by that length because it may hold zero bytes.
template <typename T, int (*I2d)(const T*, unsigned char**)>
std::string Der(const T* object) {
  unsigned char* bytes = nullptr;
  const int length = I2d(object, &bytes);
  // The buffer is owned before Check runs, so it is freed even when the encoding fails and Check
  // throws.
  const CryptoBytesPtr held(bytes);
  Check(length > 0, "encoding");
  return std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(length));
}

// d2i_X509 advances its own copy of the read pointer, not `der`; malformed DER gives null and
// throws "certificate".
X509Ptr ParseCertificate(const std::string& der) {
  const auto* at = reinterpret_cast<const unsigned char*>(der.data());
  X509Ptr certificate(d2i_X509(nullptr, &at, static_cast<long>(der.size())));
  Check(certificate != nullptr, "certificate");
  return certificate;
}

// A memory BIO's data is not NUL-terminated, so the returned length bounds the copy; the text is
// copied out before the caller's BioPtr frees the BIO.
std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<size_t>(size));
}

}  // namespace

// Version 3, serial 7, valid from now for 86400 seconds (one day), with the issuer set equal to
// the subject and signed with SHA-256 by its own key, which is dropped afterwards.
std::string MakeCertificate(const std::vector<NamePart>& name) {
  const KeyPtr key = NewKey();
  const X509Ptr certificate(X509_new());
  Check(certificate && X509_set_version(certificate.get(), X509_VERSION_3), "certificate");
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 7);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86400);
  X509_NAME* subject = X509_get_subject_name(certificate.get());
  // Each entry is appended at the end (loc -1); set -1 joins the previous RDN and 0 opens a new
  // one. For example, {CN "a"}, {O "b", sameRdn} gives one RDN holding two attributes. The length
  // is passed explicitly, so a value may contain zero bytes.
  for (const NamePart& part : name)
    Check(X509_NAME_add_entry_by_txt(subject, part.field.c_str(), part.type,
                                     reinterpret_cast<const unsigned char*>(part.value.data()),
                                     static_cast<int>(part.value.size()), -1, part.sameRdn ? -1 : 0) == 1,
          "name entry");
  // The && chain stops at the first failing step, and every such failure reports "signing".
  Check(X509_set_issuer_name(certificate.get(), subject) == 1 && X509_set_pubkey(certificate.get(), key.get()) == 1 &&
            X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0,
        "signing");
  return Der<X509, i2d_X509>(certificate.get());
}

// The signed-data block has data content type and no signer; PKCS7_add_certificate takes its own
// reference, so the parsed temporary can be freed at the end of each statement.
std::string MakeBag(const std::vector<std::string>& certificates, bool withCrl, bool pem) {
  const Pkcs7Ptr bag(PKCS7_new());
  Check(bag && PKCS7_set_type(bag.get(), NID_pkcs7_signed) == 1 && PKCS7_content_new(bag.get(), NID_pkcs7_data) == 1,
        "signed data");
  for (const std::string& der : certificates)
    Check(PKCS7_add_certificate(bag.get(), ParseCertificate(der).get()) == 1, "adding a certificate");
  // The revocation list has the issuer "CN=CRL issuer", a lastUpdate of now, no entries, and a
  // fresh signing key, so it matches none of the certificates in the block.
  if (withCrl) {
    const KeyPtr key = NewKey();
    const CrlPtr crl(X509_CRL_new());
    X509_NAME* issuer = X509_NAME_new();
    X509_NAME_add_entry_by_txt(issuer, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("CRL issuer"), -1,
                               -1, 0);
    // The outcome is stored before the name is freed, so the free happens on both paths;
    // X509_CRL_set_issuer_name keeps a copy, which is why freeing it here is allowed.
    const bool made = crl && X509_CRL_set_issuer_name(crl.get(), issuer) == 1;
    X509_NAME_free(issuer);
    // With a null argument X509_gmtime_adj allocates a new time; set1 copies it, so it is freed
    // after use.
    ASN1_TIME* now = X509_gmtime_adj(nullptr, 0);
    Check(made && X509_CRL_set1_lastUpdate(crl.get(), now) == 1 && X509_CRL_sign(crl.get(), key.get(), EVP_sha256()) > 0,
          "revocation list");
    ASN1_TIME_free(now);
    Check(PKCS7_add_crl(bag.get(), crl.get()) == 1, "adding the revocation list");
  }
  // The DER is returned unless `pem` is set; otherwise the block is written to a memory BIO as PEM
  // text.
  if (!pem) return Der<PKCS7, i2d_PKCS7>(bag.get());
  const BioPtr out(BIO_new(BIO_s_mem()));
  Check(PEM_write_bio_PKCS7(out.get(), bag.get()) == 1, "PEM");
  return BioText(out.get());
}

// The DER goes through ParseCertificate first, so malformed input throws rather than producing a
// PEM block.
std::string CertificatePem(const std::string& der) {
  const BioPtr out(BIO_new(BIO_s_mem()));
  Check(PEM_write_bio_X509(out.get(), ParseCertificate(der).get()) == 1, "PEM");
  return BioText(out.get());
}
