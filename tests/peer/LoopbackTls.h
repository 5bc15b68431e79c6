#pragma once
// The client side of loopback HTTPS in tests: a test authority of its own, trusted by the real
// transport while installed. Install in SetUp and uninstall in TearDown; the destructor
// uninstalls what is still installed.
#include "peer/TestCa.h"

namespace atlas::peer {

class LoopbackTls {
  public:
    enum class Trust {
        testAndSystem, // the test authority beside the system's bundle
        testOnly,      // only the test authority: reading the system bundle per request is slow
    };

    LoopbackTls() = default;
    ~LoopbackTls();
    LoopbackTls(const LoopbackTls&) = delete;
    LoopbackTls& operator=(const LoopbackTls&) = delete;

    // False when the authority could not be made (logged).
    bool ok() const { return ca_.ok(); }
    const TestCa& ca() const { return ca_; }

    // Trusts the test authority and installs a real transport.
    void install(Trust trust = Trust::testAndSystem);
    // Stops trusting the test authority; the transport stays (a server is then untrusted).
    void distrust();
    // Restores the run's own transport and trust.
    void uninstall();

  private:
    TestCa ca_;
    bool installed_ = false;
};

} // namespace atlas::peer
