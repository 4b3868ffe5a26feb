/*
 * Makes a key pair and a self-signed certificate through OpenSSL and leaves them as two PEM files
 * for a server and its client to load. The constructor does all the work and throws
 * std::runtime_error on a failed step it checks; afterwards the object holds just the two paths.
 * The folder must already exist, and the files stay there when the object goes. Key, names and
 * extensions are set before signing, because the signature covers them.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

// A throwaway certificate authority of one, made fresh for a test: a P-256 key and a certificate
// that signs itself, valid for the given subject alternative names ("IP:127.0.0.1",
// "DNS:elsewhere.invalid"). Its certificate file is both the server's certificate and the CA file
// a client trusts it with.
class SelfSignedCertificate {
public:
    SelfSignedCertificate(const std::filesystem::path& folder, const std::string& label,
                          const std::string& altNames)
        : certificate(folder / (label + ".crt")), key(folder / (label + ".key")) {
        const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(EVP_EC_gen("P-256"),
                                                                       EVP_PKEY_free);
        const std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
        if (!pkey || !cert) throw std::runtime_error("could not make a key and certificate");
        // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
        X509_set_version(cert.get(), 2);
        // A serial of its own, so that two certificates of one test never look like one.
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), std::random_device()() & 0x7FFFFFFF);
        // Validity starts an hour in the past, so a slightly slow clock still accepts it, and ends
        // a day from now.
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
        X509_set_pubkey(cert.get(), pkey.get());
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(label.c_str()), -1, -1,
                                   0);
        // Issuer equal to subject is what makes the certificate its own authority.
        X509_set_issuer_name(cert.get(), name);
        AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), NID_subject_alt_name, altNames);
        if (X509_sign(cert.get(), pkey.get(), EVP_sha256()) == 0)
            throw std::runtime_error("could not sign the certificate");
        Write(certificate, [&](FILE* file) { return PEM_write_X509(file, cert.get()); });
        Write(key, [&](FILE* file) {
            return PEM_write_PrivateKey(file, pkey.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
    }

    const std::filesystem::path& CertificateFile() const { return certificate; }
    const std::filesystem::path& KeyFile() const { return key; }

private:
    static void AddExtension(X509* cert, int nid, const std::string& value) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        // The certificate is passed as both issuer and subject, since it signs itself.
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        if (!extension || X509_add_ext(cert, extension, -1) == 0)
            throw std::runtime_error("could not add certificate extension " + value);
        // X509_add_ext stored a copy, so this one is still ours to free.
        X509_EXTENSION_free(extension);
    }

    template <typename WritePem>
    static void Write(const std::filesystem::path& path, WritePem write) {
        FILE* file = std::fopen(path.c_str(), "w");
        if (!file) throw std::runtime_error("could not create " + path.string());
        const bool written = write(file) == 1;
        // fclose comes first in the condition so that the file is closed even after a failed
        // write; it also reports errors that show up when buffered data is flushed.
        if (std::fclose(file) != 0 || !written)
            throw std::runtime_error("could not write " + path.string());
    }

    std::filesystem::path certificate;
    std::filesystem::path key;
};
