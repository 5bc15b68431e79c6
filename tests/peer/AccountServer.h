#pragma once
// The peer's answers of the start-up chain: the welcome reply, the sign-in (CheckLOGIN2) against
// a table of accounts, and the account operations with the status a test chooses. Every answer
// is recorded by the router like any other request.
#include "peer/PeerRouter.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace atlas::peer {

class AccountServer {
  public:
    struct Account {
        std::string userId;
        std::string password;  // as typed; the sign-in sends its digest
        std::string sessionId; // a remembered sign-in sends it instead of a password
        bool activated = true;
    };

    // The demo account signs in as user "1"; every account operation succeeds.
    AccountServer();
    // Answers the welcome reply, the sign-in and the account operations on `router`; this
    // object must outlive the router's use.
    void install(PeerRouter& router);

    // The children of COMPONENTES_PREDEFINIDOS of the welcome reply.
    void welcome(std::string innerXml);
    // A complete welcome reply naming `assetServer`, with two pages of terms and the
    // registration form on.
    static std::string welcomeXml(const std::string& assetServer);
    void account(const std::string& user, Account account);
    // The status of the next replies of `instruction` (a status code of the server); "" goes
    // back to the usual answer.
    void status(const std::string& instruction, std::string code);
    // The session id the last successful sign-in was given, "" when none.
    std::string lastSession() const;

  private:
    PeerReply signIn(const DecodedRequest& request);
    PeerReply accountOperation(const DecodedRequest& request);

    mutable std::mutex mutex_;
    std::string welcome_;
    std::map<std::string, Account> accounts_;
    std::map<std::string, std::string> statuses_;
    std::string lastSession_;
    int sessions_ = 0;
};

} // namespace atlas::peer
