// Speed of the binary mesh format: reading one full mesh, and decoding mesh records (Base64,
// LZF, read) for a set of 2 million triangles, each next to a plain copy of the same bytes and
// to liblzf's own decompression of the same blocks.
#include "composition/AtlasMesh.h"
#include "composition/MeshSerializer.h"
#include "core/EncBase64.h"
#include "core/EncLzf.h"

#include <benchmark/benchmark.h>

#include <liblzf/lzf.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace KES::MESHES_lib;
using KES::ENC_lib::LzfBlock;

namespace {

// A wavy sheet of `columns` x `rows` vertices with every channel, cut to `maxTriangles`.
platform::Mesh sheet(int columns, int rows, int maxTriangles) {
    platform::Mesh m;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const float x = static_cast<float>(i) * 0.01f, z = static_cast<float>(j) * 0.01f;
            m.positions.emplace_back(x, 0.05f * std::sin(x * 7.0f) * std::cos(z * 5.0f), z);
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

const std::vector<uint8_t>& fullMeshBytes() {
    static const platform::Mesh mesh = sheet(320, 200, 64000);
    static const std::vector<uint8_t> bytes = *MeshSerializer::WriteMesh(&mesh, true);
    return bytes;
}

// 32 records of 62,500 triangles each: 2 million triangles.
struct RecordSet {
    std::vector<std::string> texts;
    std::vector<std::vector<uint8_t>> blocks;
    std::size_t binaryBytes = 0;
};

const RecordSet& recordSet() {
    static const RecordSet set = [] {
        RecordSet s;
        const platform::Mesh m = sheet(251, 128, 62500);
        const std::vector<uint8_t> bytes = *MeshSerializer::WriteMesh(&m, true);
        for (int k = 0; k < 32; ++k) {
            s.texts.push_back(ATLAS_Mesh::BuildRecordText("M_" + std::to_string(k), m, true));
            s.blocks.push_back(LzfBlock::Compress(bytes));
            s.binaryBytes += bytes.size();
        }
        return s;
    }();
    return set;
}

void BM_ReadMesh(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = fullMeshBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(MeshSerializer::ReadMesh(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["vertices"] = 64000;
}
BENCHMARK(BM_ReadMesh)->Unit(benchmark::kMillisecond);

void BM_ReadMesh_Memcpy(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = fullMeshBytes();
    std::vector<uint8_t> out(bytes.size());
    for (auto _ : state) {
        std::memcpy(out.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadMesh_Memcpy)->Unit(benchmark::kMillisecond);

// Bytes processed are the binary meshes' bytes, the same for the three below.
void BM_DecodeRecords(benchmark::State& state) {
    const RecordSet& set = recordSet();
    for (auto _ : state)
        for (const std::string& text : set.texts) {
            ATLAS_Mesh record("M");
            record.Str = text;
            benchmark::DoNotOptimize(record.Deserializar_MESH_SUBFUNCTION_Str(false));
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.binaryBytes));
    state.counters["triangles"] = 32 * 62500;
}
BENCHMARK(BM_DecodeRecords)->Unit(benchmark::kMillisecond);

void BM_DecodeRecords_LzfOnly(benchmark::State& state) {
    const RecordSet& set = recordSet();
    std::vector<uint8_t> out(MeshSerializer::kMaxBytes);
    for (auto _ : state)
        for (const auto& block : set.blocks)
            benchmark::DoNotOptimize(lzf_decompress(block.data(), static_cast<unsigned>(block.size()),
                                                    out.data(), static_cast<unsigned>(out.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.binaryBytes));
}
BENCHMARK(BM_DecodeRecords_LzfOnly)->Unit(benchmark::kMillisecond);

void BM_DecodeRecords_Memcpy(benchmark::State& state) {
    const RecordSet& set = recordSet();
    std::vector<uint8_t> source(set.binaryBytes), out(set.binaryBytes);
    for (auto _ : state) {
        std::memcpy(out.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.binaryBytes));
}
BENCHMARK(BM_DecodeRecords_Memcpy)->Unit(benchmark::kMillisecond);

} // namespace
