#pragma once
// The checks of the registration and password forms, applied before anything is sent.
#include <string>

namespace KES::GUI_lib::LOGIN {

// Lowercase ASCII letters, digits, "-" and "_"; an empty name passes.
bool Check_Name_AvailableChars(const std::string& userID);
// 4 to 16 characters.
bool Check_Name_Length(const std::string& userID);
// ASCII letters, digits and - _ ! $ % & @; an empty password passes.
bool Check_Password_AvailableChars(const std::string& pass);
bool Check_Password_Length(const std::string& pass);
bool Check_Password_IDENTICAL(const std::string& pass1, const std::string& pass2);
bool Check_Email_AvailableChars(const std::string& address);
// Allowed characters, one "@", and a last part after a "." in the domain that is not empty.
bool verifyEmail(const std::string& address);
bool CheckRegisterData(const std::string& user, const std::string& pass1, const std::string& pass2,
                       const std::string& email);
// The GUI text of the first failing registration rule, or 0 when all pass.
int FirstRegisterProblem(const std::string& user, const std::string& pass1, const std::string& pass2,
                         const std::string& email);

} // namespace KES::GUI_lib::LOGIN
