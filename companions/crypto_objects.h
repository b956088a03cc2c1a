// Owners of libcrypto's objects: each frees its object with libcrypto's own free function.
#pragma once

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <memory>

template <auto Free>
struct CryptoDeleter {
  template <typename T>
  void operator()(T* object) const {
    Free(object);
  }
};

inline void FreeCryptoBytes(unsigned char* bytes) { OPENSSL_free(bytes); }

using BioPtr = std::unique_ptr<BIO, CryptoDeleter<BIO_free>>;
using Pkcs7Ptr = std::unique_ptr<PKCS7, CryptoDeleter<PKCS7_free>>;
using X509Ptr = std::unique_ptr<X509, CryptoDeleter<X509_free>>;
// Bytes that libcrypto allocated (an encoding from i2d, a PEM block's data).
using CryptoBytesPtr = std::unique_ptr<unsigned char, CryptoDeleter<FreeCryptoBytes>>;
