/*
 * Builds a throwaway certificate chain with OpenSSL and leaves it on disk as PEM files. The
 * constructor runs make(), which creates the folder, two keys, the self-signed CA and then the
 * server certificate signed with the CA's key, and writes the files last. A step that fails yields
 * an empty or false value, the later ones are skipped, and the outcome ends up in ok_. The CA's
 * private key is not written out, so nothing more can be signed by this CA once make() returns.
 */
#include "peer/TestCa.h"

#include "platform/base/Log.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace atlas::peer {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

Key makeKey() {
    return Key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
}

bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // "hash" is computed from the public key of `cert` and "keyid" is taken from `issuer`, so both
    // must be filled in that far before this is called.
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) return false;
    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

bool setRandomSerial(X509* cert) {
    unsigned char bytes[8];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) return false;
    // With the top bit clear the serial fits its 8 bytes in DER; a first byte of 0xff becomes 0x7f
    // and needs no leading zero byte.
    bytes[0] &= 0x7f; // positive
    BIGNUM* number = BN_bin2bn(bytes, sizeof(bytes), nullptr);
    const bool set = number != nullptr && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert)) != nullptr;
    BN_free(number);
    return set;
}

// A certificate for `subjectKey`; self-signed when `issuer` is null.
Cert makeCert(const char* commonName, EVP_PKEY* subjectKey, X509* issuer, EVP_PKEY* issuerKey, bool isCa) {
    Cert cert(X509_new(), &X509_free);
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    if (!cert || X509_set_version(cert.get(), 2) != 1 || !setRandomSerial(cert.get()))
        return Cert(nullptr, &X509_free);
    // Starting an hour back keeps the certificate valid for a peer whose clock runs slightly
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    // A self-signed certificate is its own signer, so its subject name has to be set before it is
    // copied as the issuer name.
    X509* signer = issuer != nullptr ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    // The order matters when self-signed: the authority identifier is read from the subject
    // identifier just added to the same certificate.
    bool ok = addExtension(cert.get(), signer, NID_subject_key_identifier, "hash") &&
              addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    if (isCa) {
        ok = ok && addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
             addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        // A client that connects by address checks the IP entry of the alternative name, not the
        // common name.
        ok = ok && addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
             addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature") &&
             addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
             addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1");
    }
    // Signing comes last because the signature covers all the fields above; it returns the
    // signature's length, hence the test for more than zero.
    ok = ok && X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0;
    return ok ? std::move(cert) : Cert(nullptr, &X509_free);
}

bool writeCert(const std::string& path, X509* cert) {
    BIO* file = BIO_new_file(path.c_str(), "w");
    const bool written = file != nullptr && PEM_write_bio_X509(file, cert) == 1;
    BIO_free(file);
    return written;
}

bool writeKey(const std::string& path, EVP_PKEY* key) {
    BIO* file = BIO_new_file(path.c_str(), "w");
    // No cipher or passphrase is given, so the key is stored unencrypted and loads without a
    // prompt.
    const bool written =
        file != nullptr && PEM_write_bio_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    BIO_free(file);
    return written;
}

std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "atlas-testca-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` holds the real folder name
    // afterwards.
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

} // namespace

TestCa::TestCa() {
    ok_ = make();
    if (!ok_) platform::Log::error("Test CA: the certificates could not be made");
}

TestCa::~TestCa() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool TestCa::make() {
    folder_ = makeFolder();
    if (folder_.empty()) return false;
    caFile_ = folder_ + "/ca.pem";
    certFile_ = folder_ + "/server.pem";
    keyFile_ = folder_ + "/server.key";
    Key caKey = makeKey();
    Key serverKey = makeKey();
    if (!caKey || !serverKey) return false;
    Cert ca = makeCert("atlas test CA", caKey.get(), nullptr, caKey.get(), true);
    if (!ca) return false;
    Cert server = makeCert("127.0.0.1", serverKey.get(), ca.get(), caKey.get(), false);
    return server && writeCert(caFile_, ca.get()) && writeCert(certFile_, server.get()) &&
           writeKey(keyFile_, serverKey.get());
}

} // namespace atlas::peer
