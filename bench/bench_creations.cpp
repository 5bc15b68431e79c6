// Opening the local creations: 20 stored creations (a 200 KB scene and a 128 x 128 JPEG each)
// rebuilt from the settings store, next to the same reads and decodes done directly: SQLite read
// the way the store reads it (the whole table once, then served from memory), the Base64
// reference, pugixml and libjpeg-turbo, in the same run. Both must give the same scenes and
// pictures before any figure counts.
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
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Fills a temporary settings store with generated creations, then opens them by two routes and
// times one against the other. StoredCreations saves through hotcomp, resets the store, and copies
// the settings table into a map of its own; Ours goes back through hotcomp, while Reference
// decodes straight from that map. OpenCreations first asks SameAsReference whether both routes
// yield equal results, and only then starts the timing.
constexpr int kCreations = 20;

std::string SceneText() {
    std::string xml = "<C><Datos><ID>C_BENCH</ID></Datos><ESTRUCTURES>";
    // The size is tested before each element is added, so the text ends up slightly past 204,800
    // bytes, and the closing tags come on top.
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
    // modp_b64_decode returns -1 as a size_t for malformed input, which becomes an empty string
    // here; otherwise the buffer, sized for the upper bound, is cut to the bytes written.
    out.resize(n == static_cast<size_t>(-1) ? 0 : n);
    return out;
}

class StoredCreations {
  public:
    StoredCreations() {
        platform::Log::setSink(&silent_);
        std::string pattern = (std::filesystem::temp_directory_path() / "atlas-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the pattern must be a mutable string
        // and is copied to folder_ only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        platform::DataFolder::setPath(folder_);
        // Drops a store opened earlier, so that the saves below go to the folder just set.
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
        sqlite3* db = nullptr;
        sqlite3_stmt* all = nullptr;
        if (sqlite3_open_v2((std::filesystem::path(folder_) / "settings.sqlite").c_str(), &db,
                            SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &all, nullptr) != SQLITE_OK)
            std::abort();
        // SQLite's column pointers last only until the next step, so each row is copied into the
        // map. The value is taken by its byte count rather than up to a terminator.
        while (sqlite3_step(all) == SQLITE_ROW)
            values_.emplace(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                            std::string(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)),
                                        static_cast<size_t>(sqlite3_column_bytes(all, 1))));
        sqlite3_finalize(all);
        sqlite3_close(db);
        tj_ = tjInitDecompress();
    }
    ~StoredCreations() {
        tjDestroy(tj_);
        // The store is reset before its folder is deleted, and the log sink is cleared because
        // silent_ goes away with this object.
        platform::SettingsStore::resetInstance();
        std::filesystem::remove_all(folder_);
        platform::Log::setSink(nullptr);
    }
    struct Opened {
        std::string scene;
        std::vector<unsigned char> rgba;
    };
    void Ours() {
        for (const auto& id : hotcomp.GetIds())
            benchmark::DoNotOptimize(hotcomp.Get_Item(id));
    }
    // The scenes are printed only for the comparison, outside the timing.
    std::vector<Opened> Reference(bool printScenes = false) {
        std::vector<Opened> opened;
        for (const auto& id : Ids()) {
            pugi::xml_document properties, scene;
            benchmark::DoNotOptimize(
                properties.load_string(Decoded(Read("CREATION#" + id + "_properties")).c_str()));
            benchmark::DoNotOptimize(scene.load_string(Decoded(Read("CREATION#" + id + "_xml_doc")).c_str()));
            // The picture carries two Base64 layers: the constructor encodes the JPEG before
            // handing it to Save_offline_Item, and the stored value is encoded once more, like the
            // properties and the scene.
            const auto jpeg = Decoded(Decoded(Read("CREATION#" + id + "_xml_img")));
            int w = 0, h = 0, sub = 0, space = 0;
            const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
            tjDecompressHeader3(tj_, data, static_cast<unsigned long>(jpeg.size()), &w, &h, &sub, &space);
            auto& o = opened.emplace_back();
            // The header has to be read first because it gives the buffer size: 128 x 128 x 4 is
            // 65,536 bytes. The 0 passed as pitch below means rows are packed without padding,
            // which this size relies on.
            o.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            tjDecompress2(tj_, data, static_cast<unsigned long>(jpeg.size()), o.rgba.data(), w, 0, h,
                          TJPF_RGBA, TJFLAG_ACCURATEDCT);
            if (printScenes) o.scene = Printed(scene);
        }
        return opened;
    }
    // Whether our items hold the same scenes and pictures as the reference's reads.
    bool SameAsReference() {
        const auto reference = Reference(true);
        const auto ours = hotcomp.GetIds();
        // Equal counts make index i valid in both lists. Checking against ids as well keeps two
        // empty lists from passing as a match.
        if (ours.size() != reference.size() || ours.size() != ids.size()) return false;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const auto item = hotcomp.Get_Item(ours[i]);
            if (!item->xml.xml_doc || !item->img.img_texture) return false;
            const auto picture = item->img.img_texture->toImage();
            if (Printed(*item->xml.xml_doc) != reference[i].scene || picture.rgba != reference[i].rgba)
                return false;
        }
        return true;
    }
    GUI_HOTCOMP hotcomp;
    std::vector<std::string> ids;

  private:
    static std::string Printed(const pugi::xml_document& doc) {
        std::ostringstream out;
        doc.save(out, "", pugi::format_raw);
        return out.str();
    }
    // The order, as the store keeps it: ids joined with commas.
    std::vector<std::string> Ids() {
        // A stored "c0,c1,c2" gives three ids, and an empty or absent entry gives an empty list.
        std::vector<std::string> list;
        std::istringstream joined(Read("creations"));
        for (std::string id; std::getline(joined, id, ',');)
            list.push_back(id);
        return list;
    }
    const std::string& Read(const std::string& key) {
        // Looking up with find leaves the map unchanged for an unknown key, and the static empty
        // string gives the returned reference something that outlives the call.
        static const std::string none;
        const auto at = values_.find(key);
        return at == values_.end() ? none : at->second;
    }
    bench::SilentLog silent_;
    std::string folder_;
    std::unordered_map<std::string, std::string> values_;
    tjhandle tj_ = nullptr;
};

void OpenCreations(benchmark::State& state) {
    StoredCreations stored;
    if (!stored.SameAsReference()) {
        state.SkipWithError("the two paths do not open the same creations");
        return;
    }
    bench::compare(
        state, [&] { stored.Ours(); }, [&] { benchmark::DoNotOptimize(stored.Reference()); });
    bench::Headlines::add("open_creations_vs_direct_reads", state.counters["ratio"]);
}
// Each iteration is one round, so 15 ratios are collected and the median is the eighth in sorted
// order.
BENCHMARK(OpenCreations)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
