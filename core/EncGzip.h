#pragma once
// gzip-then-Base64 of request data (package listings, serialised request forms). The receiver
// expects the ten header bytes as 0x01 and restores or skips them before inflating.
#include "core/EncBytes.h"

#include <string>
#include <string_view>

namespace KES::ENC_lib {

// The gzip (RFC 1952) form of `raw`: a 10-byte header with no optional fields, the deflate body
// and the CRC-32 and length trailer. Empty only when the compressor cannot run (logged).
Bytes GZipStreamCompress(const Bytes& raw);
// Base64 of the gzip of the text's UTF-8 bytes with bytes 0 to 9 set to 0x01. Empty only when
// the compressor cannot run (logged).
std::string StrToB64GZipped(std::string_view StringToCompress);

} // namespace KES::ENC_lib
