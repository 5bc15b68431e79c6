#include "composition/MeshString.h"

#include "core/EncBase64.h"
#include "core/EncLzf.h"

namespace KES::MESHES_lib {

MeshSerializer::Decoded DecodeMeshString(std::string_view base64) {
    using Decoded = MeshSerializer::Decoded;
    const auto block = ENC_lib::Base64Decode(base64);
    if (!block) return Decoded::failure("invalid Base64: " + block.error);
    ENC_lib::Bytes storage;
    const auto bytes = ENC_lib::LzfBlock::DecompressView(block.value, MeshSerializer::kMaxBytes, storage);
    if (!bytes) return Decoded::failure(bytes.error);
    auto decoded = MeshSerializer::Decode(bytes.value, false, false);
    if (!decoded) return Decoded::failure("not read: " + decoded.error);
    return decoded;
}

} // namespace KES::MESHES_lib
