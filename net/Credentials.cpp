#include "net/Credentials.h"

// Stand-in until the encryption helpers land: the bytes are kept as they are.
namespace KES {
namespace {
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }
std::string textOf(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }
} // namespace

Credentials::Credentials(const std::string& id, const std::string& sesion, std::string user, std::string pass) {
    if (user == "demo" || user == "freeuser") {
        demo = true;
        user = "demo";
        pass.clear();
    }
    id_encrypted = bytesOf(id);
    user_encrypted = bytesOf(user);
    session_encrypted = bytesOf(sesion);
    passhash = pass;
    loggedin = true;
}

std::string Credentials::GetId() const { return textOf(id_encrypted); }
std::string Credentials::GetSession() const { return textOf(session_encrypted); }
std::string Credentials::GetUser() const { return textOf(user_encrypted); }

} // namespace KES
