#pragma once
// MD5 digests in the three shapes the system uses: raw bytes, lowercase hex, and the ten-round
// hex digest of passwords, message ids, protected field names and file names.
#include "core/EncBytes.h"

#include <string>
#include <string_view>

namespace KES::ENC_lib {

// Lowercase hex, two digits per byte, no separators. Never fails.
std::string ToLowerHex(const uint8_t* data, std::size_t size);

// The raw 16-byte MD5 of the bytes. Never fails.
Bytes Md0Sum_FromBytes(const Bytes& array);
// The raw 16-byte MD5 of the text's UTF-8 bytes. Never fails.
Bytes Md0Sum_Bytes(std::string_view strToEncrypt);
// Lowercase hex MD5 of the text's UTF-8 bytes (32 characters). Never fails.
std::string Md0Sum(std::string_view strToEncrypt);
// Ten rounds of Md0Sum, each over the previous round's hex text (32 characters). Never fails.
std::string Md5Sum(std::string_view strToEncrypt);

} // namespace KES::ENC_lib
