/*
 * Makes a P-256 key and a certificate signed with that same key, then writes both as PEM files in
 * the object's own temporary folder.
 */
#include "tests/support/servers/certificate.h"

#include <memory>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace quelmar::test {
namespace {

constexpr long day = 24L * 60 * 60;

template <typename Object, typename Free>
std::unique_ptr<Object, Free> owned(Object* object, Free free) {
    // OpenSSL reports a failure to make an object as null, which becomes an exception before the
    // pointer gets an owner.
    if (!object)
        throw std::runtime_error("can't make a test certificate");
    return {object, free};
}

} // namespace

Certificate::Certificate(const std::string& names, Validity validity) {
    const auto key = owned(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const auto made = owned(X509_new(), X509_free);
    X509_set_version(made.get(), X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(made.get()), 1);
    // An expired certificate ends one day ago, so the start lies two days back to stay before the
    // end in both cases.
    X509_gmtime_adj(X509_getm_notBefore(made.get()), -2 * day);
    X509_gmtime_adj(X509_getm_notAfter(made.get()), validity == Validity::Current ? day : -day);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(made.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Test server"), -1, -1, 0);
    X509_set_issuer_name(made.get(), X509_get_subject_name(made.get()));
    X509_set_pubkey(made.get(), key.get());
    const auto alternativeNames =
        owned(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, names.c_str()), X509_EXTENSION_free);
    X509_add_ext(made.get(), alternativeNames.get(), -1);
    X509_sign(made.get(), key.get(), EVP_sha256());

    // The BIO is a temporary, so it is freed, and the file flushed and closed, at the end of this
    // statement.
    PEM_write_bio_X509(owned(BIO_new_file(file().c_str(), "w"), BIO_free).get(), made.get());
    PEM_write_bio_PrivateKey(owned(BIO_new_file(keyFile().c_str(), "w"), BIO_free).get(), key.get(), nullptr, nullptr,
                             0, nullptr, nullptr);
    // The folder needs its search bit as well, or another user could not reach the files in it.
    for (const auto& path : {folder_.path(), file(), keyFile()})
        std::filesystem::permissions(path, std::filesystem::perms{0755});
}

} // namespace quelmar::test
