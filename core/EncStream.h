#pragma once
// Reading a whole stream into memory.
#include "core/EncBytes.h"
#include "platform/base/Result.h"

#include <istream>

namespace KES::ENC_lib {

// Every byte from the stream's position to its end, read in chunks of `maximum_expected_length`
// bytes (a chunk size below 1 reads in 64 KiB chunks rather than reading nothing). Fails with
// nothing partial when the stream reports a read error.
platform::Result<Bytes> ReadFully(std::istream& stream, int maximum_expected_length);

} // namespace KES::ENC_lib
