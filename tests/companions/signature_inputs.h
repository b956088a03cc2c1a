// Signature files made with libcrypto for the openssl.exe tests: DER PKCS#7 signed-data blocks
// holding certificates with names of every form the name printer knows, or revocation lists.
#pragma once

#include <string>
#include <vector>

// One attribute of a name: its field (a short name or a dotted OID), its ASN.1 string type
// (V_ASN1_UTF8STRING, V_ASN1_BMPSTRING, ...; MBSTRING_UTF8 lets libcrypto choose) and its
// value in UTF-8. `sameRdn` puts it in the RDN of the attribute before it.
struct NamePart {
  std::string field;
  int type;
  std::string value;
  bool sameRdn = false;
};

// A self-signed certificate with this subject (and issuer), made on a fresh P-256 key; its DER.
std::string MakeCertificate(const std::vector<NamePart>& name);

// A signed-data block holding these DER certificates and, when `withCrl`, one revocation list;
// its DER, or its PEM when `pem`.
std::string MakeBag(const std::vector<std::string>& certificates, bool withCrl, bool pem = false);

// The PEM form of a DER certificate as PEM_write_bio_X509 writes it.
std::string CertificatePem(const std::string& der);
