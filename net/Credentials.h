#pragma once
// The identity under which the system talks to the servers: the signed-in user or the demo
// account. The ids and the user name are held only encrypted, the password only as its hash;
// nothing here is ever logged.
#include <cstdint>
#include <string>
#include <vector>

namespace KES {

class Credentials {
  public:
    // The empty record held before the first sign-in. Never fails.
    Credentials() = default;
    // A signed-in record; "demo" and "freeuser" become the demo account ("demo", empty password).
    // Never fails: without the default key the values are sealed under a key of this run.
    Credentials(const std::string& id, const std::string& sesion, std::string user, std::string pass);

    std::vector<uint8_t> id_encrypted;
    std::vector<uint8_t> session_encrypted;
    std::vector<uint8_t> user_encrypted;
    std::string passhash;
    bool loggedin = false;
    bool demo = false;

    bool IsDemo() const { return demo; }
    bool IsLogged() const { return loggedin; }
    // The decrypted values; "" for the empty record. Never fail.
    std::string GetId() const;
    std::string GetSession() const;
    std::string GetUser() const;
    std::string GetPasshash() const { return passhash; }

  private:
    // Set when the default key was missing and the values are sealed under a key of this run.
    bool sealedWithRunKey_ = false;
};

} // namespace KES
