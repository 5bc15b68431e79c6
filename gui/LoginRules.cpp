/*
 * Decides with plain string tests, and without any state, whether the text of a registration or
 * password form may be sent. Characters and length are tested separately, so a caller has to
 * combine both checks to accept a name or password. FirstRegisterProblem does this for the whole
 * registration form, and CheckRegisterData reduces its answer to yes or no.
 */
#include "gui/LoginRules.h"

#include <string_view>

namespace KES::GUI_lib::LOGIN {
namespace {

constexpr std::string_view kNameChars = "qwertyuiopasdfghjklzxcvbnm-_0123456789";
constexpr std::string_view kPassChars =
    "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm-_0123456789!$%&@";
constexpr std::string_view kEmailChars = "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm-_0123456789@.";

// Compares single bytes, so an accented letter in UTF-8 is refused.
bool OnlyOf(const std::string& text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string::npos;
}

// Both bounds are included: 4 and 16 pass, 3 and 17 fail.
bool LengthIn4To16(const std::string& text) {
    return text.size() >= 4 && text.size() <= 16;
}

} // namespace

bool Check_Name_AvailableChars(const std::string& userID) {
    return OnlyOf(userID, kNameChars);
}
bool Check_Name_Length(const std::string& userID) {
    return LengthIn4To16(userID);
}
bool Check_Password_AvailableChars(const std::string& pass) {
    return OnlyOf(pass, kPassChars);
}
bool Check_Password_Length(const std::string& pass) {
    return LengthIn4To16(pass);
}
bool Check_Password_IDENTICAL(const std::string& pass1, const std::string& pass2) {
    return pass1 == pass2;
}
bool Check_Email_AvailableChars(const std::string& address) {
    return OnlyOf(address, kEmailChars);
}

bool verifyEmail(const std::string& address) {
    if (!Check_Email_AvailableChars(address)) return false;
    const auto at = address.find('@');
    if (at == std::string::npos || address.find('@', at + 1) != std::string::npos) return false;
    const std::string domain = address.substr(at + 1);
    const auto dot = domain.rfind('.');
    // The last dot needs something after it: "mail.x" has its dot at 4 and 5 < 6 passes, while
    // "mail." gives 5 < 5 and fails.
    return dot != std::string::npos && dot + 1 < domain.size();
}

bool CheckRegisterData(const std::string& user, const std::string& pass1, const std::string& pass2,
                       const std::string& email) {
    return FirstRegisterProblem(user, pass1, pass2, email) == 0;
}

int FirstRegisterProblem(const std::string& user, const std::string& pass1, const std::string& pass2,
                         const std::string& email) {
    // The order decides which text appears when several fields are wrong: "Abcd" with a bad email
    // gives 132, for the capital letter.
    if (!Check_Name_Length(user) || !Check_Name_AvailableChars(user)) return 132;
    if (!Check_Password_Length(pass1) || !Check_Password_AvailableChars(pass1)) return 133;
    if (!Check_Password_IDENTICAL(pass1, pass2)) return 134;
    if (!verifyEmail(email)) return 135;
    return 0;
}

} // namespace KES::GUI_lib::LOGIN
