#pragma once
// A certificate authority made for one test: a CA certificate and a server certificate for
// 127.0.0.1 signed by it (P-256 keys, valid one day), written as PEM files into a fresh temporary
// folder that goes away with the object.
#include <string>

namespace atlas::peer {

class TestCa {
  public:
    // Makes the keys, certificates and files; on failure ok() is false and an error is logged.
    TestCa();
    // Removes the folder and its files.
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    bool ok() const { return ok_; }
    const std::string& folder() const { return folder_; }
    const std::string& caFile() const { return caFile_; }     // the CA certificate, for clients to trust
    const std::string& certFile() const { return certFile_; } // the server certificate
    const std::string& keyFile() const { return keyFile_; }   // the server's private key

  private:
    bool make();

    bool ok_ = false;
    std::string folder_;
    std::string caFile_;
    std::string certFile_;
    std::string keyFile_;
};

} // namespace atlas::peer
