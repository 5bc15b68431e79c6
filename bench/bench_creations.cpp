// Opening the local creations: 20 stored creations (a 200 KB scene and a 128 x 128 JPEG each)
// rebuilt from the settings store, next to the same reads and decodes done directly: SQLite,
// the Base64 reference, pugixml and libjpeg-turbo, in the same run.
#include "BenchSetup.h"
#include "SameRun.h"

#include "browser/GUI_HOTCOMP.h"
#include "core/EncBase64.h"
#include "platform/gfx/Texture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <modp_b64.h>
#include <pugixml.hpp>
#include <sqlite3.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kCreations = 20;

std::string SceneText() {
    std::string xml = "<C><Datos><ID>C_BENCH</ID></Datos><ESTRUCTURES>";
    for (int i = 0; xml.size() < 200 * 1024; ++i)
        xml += "<E><ID>S" + std::to_string(i) + "</ID><Color>0.8,0.7,0.6,1</Color><Pos>1.5,2.5,3.5</Pos></E>";
    return xml + "</ESTRUCTURES></C>";
}

std::vector<uint8_t> Jpeg() {
    platform::Texture picture(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            picture.setPixel32(x, y, {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 90, 255});
    return picture.encodeToJPG();
}

std::string Decoded(const std::string& base64) {
    std::string out(modp_b64_decode_len(base64.size()), '\0');
    const auto n = modp_b64_decode(out.data(), base64.data(), base64.size());
    out.resize(n == static_cast<size_t>(-1) ? 0 : n);
    return out;
}

class StoredCreations {
  public:
    StoredCreations() {
        platform::Log::setSink(&silent_);
        std::string pattern = (std::filesystem::temp_directory_path() / "atlas-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        platform::DataFolder::setPath(folder_);
        platform::SettingsStore::resetInstance();
        const auto scene = SceneText();
        const auto jpeg = KES::ENC_lib::Base64Encode(Jpeg());
        for (int i = 0; i < kCreations; ++i) {
            KES::BROWSER_lib::bw_item item;
            item.id = "c" + std::to_string(i);
            ids.push_back(item.id);
            hotcomp.Save_offline_Item(item.id, item.Serialize(), scene, "self", jpeg);
        }
        platform::SettingsStore::resetInstance(); // saved and closed: the next read opens it
        if (sqlite3_open_v2((std::filesystem::path(folder_) / "settings.sqlite").c_str(), &db_,
                            SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &select_, nullptr) !=
                SQLITE_OK)
            std::abort();
        tj_ = tjInitDecompress();
    }
    ~StoredCreations() {
        tjDestroy(tj_);
        sqlite3_finalize(select_);
        sqlite3_close(db_);
        platform::SettingsStore::resetInstance();
        std::filesystem::remove_all(folder_);
        platform::Log::setSink(nullptr);
    }
    void Ours() {
        for (const auto& id : hotcomp.GetIds())
            benchmark::DoNotOptimize(hotcomp.Get_Item(id));
    }
    void Reference() {
        for (const auto& id : ids) {
            pugi::xml_document properties, scene;
            benchmark::DoNotOptimize(
                properties.load_string(Decoded(Read("CREATION#" + id + "_properties")).c_str()));
            benchmark::DoNotOptimize(scene.load_string(Decoded(Read("CREATION#" + id + "_xml_doc")).c_str()));
            const auto jpeg = Decoded(Decoded(Read("CREATION#" + id + "_xml_img")));
            int w = 0, h = 0, sub = 0, space = 0;
            const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
            tjDecompressHeader3(tj_, data, static_cast<unsigned long>(jpeg.size()), &w, &h, &sub, &space);
            std::vector<unsigned char> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            tjDecompress2(tj_, data, static_cast<unsigned long>(jpeg.size()), rgba.data(), w, 0, h, TJPF_RGBA,
                          TJFLAG_ACCURATEDCT);
            benchmark::DoNotOptimize(rgba.data());
        }
    }
    GUI_HOTCOMP hotcomp;
    std::vector<std::string> ids;

  private:
    std::string Read(const std::string& key) {
        sqlite3_reset(select_);
        sqlite3_bind_text(select_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::string value;
        if (sqlite3_step(select_) == SQLITE_ROW)
            value.assign(reinterpret_cast<const char*>(sqlite3_column_text(select_, 0)),
                         static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
        return value;
    }
    bench::SilentLog silent_;
    std::string folder_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    tjhandle tj_ = nullptr;
};

void OpenCreations(benchmark::State& state) {
    StoredCreations stored;
    bench::compare(
        state, [&] { stored.Ours(); }, [&] { stored.Reference(); });
    bench::Headlines::add("open_creations_vs_direct_reads", state.counters["ratio"]);
}
BENCHMARK(OpenCreations)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
