#pragma once
// Protection of request fields: names become digests of name and request key, values carry a
// four-character check and travel encrypted under the shared key combined with the request key.
// The protection hides fields from casual reading only; confidentiality rests on TLS.
#include <string>
#include <string_view>

namespace KES::ENC_lib {

// A fresh request key: 16 characters of the Base64 alphabet (never "="), drawn from the
// operating system's secure generator. Never fails.
std::string Generate_Rkey();
// Md5Sum of the name followed by the key: 32 lowercase hex characters (the sender keeps 8).
std::string FieldNameToObfuscatedName(std::string_view fieldName, std::string_view RKey);
// The first 4 characters of Md0Sum(Rkey + valor), then `valor`. Never fails.
std::string Get4CharIC(std::string_view valor, std::string_view Rkey);
// The first 16 characters of each key, the shared key first (shorter keys give a shorter text,
// which the cipher then refuses).
std::string CombineKeys(std::string_view phpKey, std::string_view RKey);
// Base64 of `str` encrypted under CombineKeys(field key, RKey) with the default IV, or with
// `encryptionDisabled` Base64 of `str`. Empty when the field key or IV setting is missing
// (reported once) or RKey is shorter than 16: such a value must not be sent.
std::string StrToPHP(std::string_view str, std::string_view RKey, bool encryptionDisabled);

struct ProtectedField {
    std::string name;  // 8 lowercase hex characters
    std::string value; // empty when the value could not be protected: do not send the request
};

// One field as it goes on the wire: the first 8 characters of the name digest, and the checked
// value protected with StrToPHP.
ProtectedField ProtectField(std::string_view fieldName, std::string_view fieldValue, std::string_view RKey,
                            bool encryptionDisabled);

} // namespace KES::ENC_lib
