// The binary mesh reader on arbitrary bytes, with and without its two fallbacks.
#include "FuzzInput.h"

#include "composition/MeshSerializer.h"

using KES::MESHES_lib::MeshSerializer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    const auto bytes = atlas::fuzz::bytesOf(data, size);
    if (auto mesh = MeshSerializer::ReadMesh(bytes)) MeshSerializer::WriteMesh(mesh.get(), true);
    MeshSerializer::ReadMesh(bytes, true, true);
    MeshSerializer::ReadMesh_RetryWithoutTangents(bytes);
    return 0;
}
