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
    Credentials() = default;
    Credentials(const std::string& id, const std::string& sesion, std::string user, std::string pass);

    std::vector<uint8_t> id_encrypted;
    std::vector<uint8_t> session_encrypted;
    std::vector<uint8_t> user_encrypted;
    std::string passhash;
    bool loggedin = false;
    bool demo = false;

    bool IsDemo() const { return demo; }
    bool IsLogged() const { return loggedin; }
    std::string GetId() const;
    std::string GetSession() const;
    std::string GetUser() const;
    std::string GetPasshash() const { return passhash; }
};

} // namespace KES
