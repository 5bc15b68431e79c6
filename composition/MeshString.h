#pragma once
// The MeshString payload of a mesh record: Base64 of an LZF block of the binary mesh. Both mesh
// record readers decode it here.
#include "composition/MeshSerializer.h"

#include <string_view>

namespace KES::MESHES_lib {

// The mesh the payload holds, or a failure that names the refusing step: "invalid Base64: ...",
// the LZF block's fault, or "not read: " and the mesh reader's fault (which the reader logs).
MeshSerializer::Decoded DecodeMeshString(std::string_view base64);

} // namespace KES::MESHES_lib
