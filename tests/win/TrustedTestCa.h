// A test CA in the machine's root store of the fresh Wine prefix, where
// Wine's chain check looks, taken out again at the end.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <wincrypt.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tulma::test {

// The test CA in the machine's root store (where Wine's chain check looks),
// taken out again at the end.
class TrustedTestCa {
  public:
    void Add(const std::string& pemFile) {
        std::ifstream in(pemFile, std::ios::binary);
        std::stringstream pem;
        pem << in.rdbuf();
        const std::string text = pem.str();
        DWORD size = 0;
        ASSERT_TRUE(CryptStringToBinaryA(text.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size,
                                         nullptr, nullptr));
        std::vector<BYTE> der(size);
        ASSERT_TRUE(CryptStringToBinaryA(text.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(),
                                         &size, nullptr, nullptr));
        store_ =
            CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
        ASSERT_NE(store_, nullptr) << GetLastError();
        ASSERT_TRUE(CertAddEncodedCertificateToStore(store_, X509_ASN_ENCODING, der.data(), size,
                                                     CERT_STORE_ADD_REPLACE_EXISTING, &added_))
            << GetLastError();
        // A registry store writes what was added when told to (or closed).
        ASSERT_TRUE(CertControlStore(store_, 0, CERT_STORE_CTRL_COMMIT, nullptr)) << GetLastError();
    }
    void Remove() {
        if (added_) CertDeleteCertificateFromStore(added_); // frees the context too
        added_ = nullptr;
        if (store_) CertControlStore(store_, 0, CERT_STORE_CTRL_COMMIT, nullptr);
        if (store_) CertCloseStore(store_, 0);
        store_ = nullptr;
    }

  private:
    HCERTSTORE store_ = nullptr;
    PCCERT_CONTEXT added_ = nullptr;
};

} // namespace tulma::test
