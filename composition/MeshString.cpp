#include "composition/MeshString.h"

#include "core/EncBase64.h"
#include "core/EncLzf.h"

namespace KES::MESHES_lib {

MeshSerializer::Decoded DecodeMeshString(std::string_view base64) {
    using Decoded = MeshSerializer::Decoded;
    // Reused from record to record: a load decodes hundreds, and fresh pages for each payload
    // cost more than the decoding.
    thread_local ENC_lib::Bytes block;
    const auto decodedSize = ENC_lib::Base64DecodeInto(base64, block);
    if (!decodedSize) return Decoded::failure("invalid Base64: " + decodedSize.error);
    ENC_lib::Bytes storage;
    const auto bytes = ENC_lib::LzfBlock::DecompressView(block, MeshSerializer::kMaxBytes, storage);
    if (!bytes) return Decoded::failure(bytes.error);
    auto decoded = MeshSerializer::Decode(bytes.value, false, false);
    if (!decoded) return Decoded::failure("not read: " + decoded.error);
    return decoded;
}

} // namespace KES::MESHES_lib
