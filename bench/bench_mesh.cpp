// Speed of the binary mesh format against references run in the same process: `ReadMesh` next
// to a glTF binary loader reading the same meshes (written as .glb here), and the whole record
// decode (Base64, LZF, read) next to the sum of its reference stages (a fast Base64 decoder,
// liblzf's own decompression and a copy of the mesh bytes). Data: 300 distinct structures, a few
// large and many small, about 2 million triangles in all.
#include "BenchSetup.h"
#include "SameRun.h"
#include "composition/AtlasMesh.h"
#include "composition/MeshSerializer.h"
#include "core/EncBase64.h"
#include "core/EncLzf.h"
#include "platform/base/Log.h"

#include <benchmark/benchmark.h>

#include <liblzf/lzf.h>
#include <modp_b64.h>
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace KES::MESHES_lib;
using KES::ENC_lib::LzfBlock;

namespace {

// A wavy sheet of `columns` x `rows` vertices with every channel, cut to `maxTriangles`; `seed`
// makes each structure's shape its own.
platform::Mesh sheet(int columns, int rows, int maxTriangles, int seed = 0) {
    platform::Mesh m;
    const float fx = 7.0f + static_cast<float>(seed % 13), fz = 5.0f + static_cast<float>(seed % 7);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const float x = static_cast<float>(i) * 0.01f, z = static_cast<float>(j) * 0.01f;
            m.positions.emplace_back(x, 0.05f * std::sin(x * fx) * std::cos(z * fz), z);
            m.uv.emplace_back(static_cast<float>(i) / static_cast<float>(columns - 1),
                              static_cast<float>(j) / static_cast<float>(rows - 1));
        }
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < columns; ++i) {
            const auto a = static_cast<uint32_t>(j * columns + i), b = a + 1,
                       c = a + static_cast<uint32_t>(columns), d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    m.indices.resize(std::min<std::size_t>(m.indices.size(), static_cast<std::size_t>(maxTriangles) * 3));
    m.recalculateNormals();
    ATLAS_Mesh::Solve(m, false);
    return m;
}

template <class T>
int addBuffer(tinygltf::Model& model, const std::vector<T>& values, int type, int component) {
    tinygltf::Buffer& buffer = model.buffers[0];
    const std::size_t offset = buffer.data.size();
    const std::size_t bytes = values.size() * sizeof(T);
    buffer.data.resize(offset + bytes);
    std::memcpy(buffer.data.data() + offset, values.data(), bytes);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = offset;
    view.byteLength = bytes;
    model.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    accessor.componentType = component;
    accessor.type = type;
    accessor.count = values.size();
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size()) - 1;
}

// The mesh as a .glb: float positions, normals, tangents and uv, 16-bit indices.
std::string glbOf(const platform::Mesh& m) {
    tinygltf::Model model;
    model.buffers.resize(1);
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] =
        addBuffer(model, m.positions, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT);
    primitive.attributes["NORMAL"] =
        addBuffer(model, m.normals, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT);
    primitive.attributes["TANGENT"] =
        addBuffer(model, m.tangents, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT);
    primitive.attributes["TEXCOORD_0"] =
        addBuffer(model, m.uv, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT);
    std::vector<uint16_t> indices(m.indices.begin(), m.indices.end());
    primitive.indices =
        addBuffer(model, indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
    tinygltf::Mesh mesh;
    mesh.primitives.push_back(primitive);
    model.meshes.push_back(mesh);
    tinygltf::Node node;
    node.mesh = 0;
    model.nodes.push_back(node);
    tinygltf::Scene scene;
    scene.nodes.push_back(0);
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    std::ostringstream out;
    tinygltf::TinyGLTF().WriteGltfSceneToStream(&model, out, false, true);
    return out.str();
}

template <class T> void copyAccessor(const tinygltf::Model& model, int index, std::vector<T>& out) {
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    const tinygltf::BufferView& v = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    const uint8_t* p =
        model.buffers[static_cast<std::size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    out.resize(a.count);
    std::memcpy(out.data(), p, a.count * sizeof(T));
}

// The reference: the .glb loaded and its accessors copied into a mesh of the same channels.
std::shared_ptr<platform::Mesh> loadGlb(const std::string& glb) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string err, warn;
    if (!loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(glb.data()),
                                     static_cast<unsigned>(glb.size())))
        return nullptr;
    auto mesh = std::make_shared<platform::Mesh>();
    const tinygltf::Primitive& p = model.meshes[0].primitives[0];
    copyAccessor(model, p.attributes.at("POSITION"), mesh->positions);
    copyAccessor(model, p.attributes.at("NORMAL"), mesh->normals);
    copyAccessor(model, p.attributes.at("TANGENT"), mesh->tangents);
    copyAccessor(model, p.attributes.at("TEXCOORD_0"), mesh->uv);
    std::vector<uint16_t> indices;
    copyAccessor(model, p.indices, indices);
    mesh->indices.assign(indices.begin(), indices.end());
    return mesh;
}

struct Structure {
    std::vector<uint8_t> bytes; // the binary mesh
    std::string glb;            // the same mesh as .glb
    std::string record;         // the mesh record text
    std::string base64;         // its Base64 payload
    std::size_t triangles = 0;
};

Structure structureOf(const platform::Mesh& m, int k) {
    Structure s;
    s.bytes = *MeshSerializer::WriteMesh(&m, true);
    s.glb = glbOf(m);
    s.record = ATLAS_Mesh::BuildRecordText("M_" + std::to_string(k), m, true);
    s.base64 = KES::ENC_lib::Base64Encode(KES::ENC_lib::LzfBlock::Compress(s.bytes));
    s.triangles = m.indices.size() / 3;
    return s;
}

const Structure& largeMesh() {
    static const Structure s = [] {
        bench::SilentLog silent;
        platform::Log::setSink(&silent);
        Structure r = structureOf(sheet(320, 200, 64000), 0);
        platform::Log::setSink(nullptr);
        return r;
    }();
    return s;
}

// 300 structures: 20 large (about 60k triangles), 80 of about 8k and 200 of about 800.
const std::vector<Structure>& structures() {
    static const std::vector<Structure> set = [] {
        bench::SilentLog silent;
        platform::Log::setSink(&silent);
        std::vector<Structure> v;
        for (int k = 0; k < 300; ++k) {
            const int columns = k < 20 ? 250 + k : k < 100 ? 60 + k % 17 : 20 + k % 11;
            const int rows = k < 20 ? 125 : k < 100 ? 70 : 20 + k % 7;
            v.push_back(structureOf(sheet(columns, rows, 64000, k), k));
        }
        platform::Log::setSink(nullptr);
        return v;
    }();
    return set;
}

std::size_t trianglesOf(const std::vector<Structure>& set) {
    std::size_t n = 0;
    for (const Structure& s : set)
        n += s.triangles;
    return n;
}

void BM_ReadMesh_vs_Gltf_Large(benchmark::State& state) {
    const Structure& s = largeMesh();
    bench::compare(
        state, [&] { benchmark::DoNotOptimize(MeshSerializer::ReadMesh(s.bytes)); },
        [&] { benchmark::DoNotOptimize(loadGlb(s.glb)); }, 20);
    state.counters["triangles"] = static_cast<double>(s.triangles);
}
BENCHMARK(BM_ReadMesh_vs_Gltf_Large)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_ReadMesh_vs_Gltf_300(benchmark::State& state) {
    const auto& set = structures();
    bench::compare(
        state,
        [&] {
            for (const Structure& s : set)
                benchmark::DoNotOptimize(MeshSerializer::ReadMesh(s.bytes));
        },
        [&] {
            for (const Structure& s : set)
                benchmark::DoNotOptimize(loadGlb(s.glb));
        });
    state.counters["triangles"] = static_cast<double>(trianglesOf(set));
}
BENCHMARK(BM_ReadMesh_vs_Gltf_300)->Iterations(20)->Unit(benchmark::kMillisecond);

// Ours from the record text; the reference stages from the same Base64 payload: a fast Base64
// decode, liblzf into a buffer of the mesh size, a copy of the mesh bytes, and the copy of the
// record text that both take. Both keep what they made until the next pass starts, as a load
// keeps its records (ours the decoded records, the reference its mesh bytes); before the figure,
// every mesh read from the reference's bytes must equal ours.
void BM_DecodeRecords_vs_Stages_300(benchmark::State& state) {
    const auto& set = structures();
    std::vector<char> block(MeshSerializer::kMaxBytes * 2);
    std::vector<uint8_t> mesh(MeshSerializer::kMaxBytes);
    std::vector<std::unique_ptr<ATLAS_Mesh>> records;
    std::vector<std::vector<uint8_t>> copies;
    const auto ours = [&] {
        records.clear();
        records.reserve(set.size());
        for (const Structure& s : set) {
            auto& record = *records.emplace_back(std::make_unique<ATLAS_Mesh>("M"));
            record.Str = s.record;
            benchmark::DoNotOptimize(record.Deserializar_MESH_SUBFUNCTION_Str(false));
        }
    };
    const auto reference = [&] {
        copies.clear();
        copies.reserve(set.size());
        for (const Structure& s : set) {
            std::string text = s.record;
            benchmark::DoNotOptimize(text.data());
            const std::size_t n = modp_b64_decode(block.data(), s.base64.data(), s.base64.size());
            const unsigned m = lzf_decompress(block.data(), static_cast<unsigned>(n), mesh.data(),
                                              static_cast<unsigned>(mesh.size()));
            copies.emplace_back(mesh.begin(), mesh.begin() + m);
            benchmark::ClobberMemory();
        }
    };
    ours();
    reference();
    for (std::size_t i = 0; i < set.size(); ++i) {
        const auto theirs = MeshSerializer::ReadMesh(copies[i]);
        const platform::Mesh* mine = records[i]->mesh.get();
        if (!theirs || !mine || theirs->positions != mine->positions || theirs->normals != mine->normals ||
            theirs->tangents != mine->tangents || theirs->uv != mine->uv ||
            theirs->indices != mine->indices) {
            state.SkipWithError("the two sides decode different meshes");
            return;
        }
    }
    bench::compare(state, ours, reference);
    bench::Headlines::add("mesh record decode, 300 structures kept / Base64 + LZF + copy",
                          state.counters["ratio"].value);
    state.counters["triangles"] = static_cast<double>(trianglesOf(set));
}
BENCHMARK(BM_DecodeRecords_vs_Stages_300)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
