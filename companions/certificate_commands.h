// The two openssl commands that the programs run, done in openssl.exe itself on libcrypto:
// the pkcs7 conversion of a signature file into a certificate file, and the MD5 fingerprint
// of that file's first certificate. Each does its work only on input whose outcome it knows to
// be the tool's own, byte for byte; on anything else it does nothing and says so, and the
// caller hands the command to the tool.
#pragma once

#include <optional>
#include <string>

// `pkcs7 -inform DER -in <signatureFile> -out <certificateFile> -outform PEM -print_certs`:
// writes the certificates of the DER PKCS#7 block as the tool writes them (per certificate a
// "subject=" and an "issuer=" line, the PEM block and an empty line). True when the file was
// written; false, with nothing written, when the signature file is no plain path of a regular
// file of at most 16 MiB (a named pipe, a device, a path with a URI scheme such as "file:" are
// the tool's), is no complete DER signed-data block, holds no certificate or a revocation list, or
// the certificate file cannot be written.
bool ConvertSignatureFile(const std::string& signatureFile, const std::string& certificateFile);

// `x509 -noout -in <certificateFile> -fingerprint -md5`: the line the tool prints, in the
// classic form ("MD5 Fingerprint=" and sixteen upper-case hexadecimal pairs joined by ":",
// then "\n"). Only a file exactly as the conversion above writes it, named as the conversion
// takes its input, is taken; for any other it gives nothing.
std::optional<std::string> Md5FingerprintLine(const std::string& certificateFile);
