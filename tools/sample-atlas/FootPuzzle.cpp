/*
 * Sorts the bones of a named foot into three groups and builds a composition, a card picture and a
 * card for each, then gathers the cards in one page. The grouping reads the English bone names, so
 * the foot must have been named before it comes here. One table drives the loop: the same entry
 * supplies the record ids and the card's id, which keeps them matching. A group without bones
 * fails the whole build.
 */
#include "FootPuzzle.h"

#include "Thumbnail.h"

#include "browser/BwDiv.h"
#include "browser/BwFramework.h"
#include "browser/BwItem.h"
#include "net/ResourceInf.h"

#include <array>
#include <memory>

namespace sample {
namespace {

using namespace KES::BROWSER_lib;

struct Piece {
    const char* itemId;
    const char* en;
    const char* es;
    // Tests the English name; on the names NameFootBones gives, a bone passes one test alone and
    // so lands in a single piece.
    bool (*holds)(const std::string& boneName);
};

bool Tarsal(const std::string& n) {
    // The search is case-sensitive: "Medial cuneiform" matches, a name starting with "Cuneiform"
    // would not.
    return n == "Calcaneus" || n == "Talus" || n == "Navicular" || n == "Cuboid" ||
           n.find("cuneiform") != std::string::npos;
}
bool Metatarsal(const std::string& n) {
    return n.find("metatarsal") != std::string::npos;
}
bool Phalanx(const std::string& n) {
    return n.find("phalanx") != std::string::npos;
}

const std::array<Piece, 3> kPieces{{{"1011", "Tarsals", "Tarsianos", Tarsal},
                                    {"1012", "Metatarsals", "Metatarsianos", Metatarsal},
                                    {"1013", "Phalanges", "Falanges", Phalanx}}};

std::shared_ptr<KES::TRANS_lib::TransHelper> Text(const std::string& en, const std::string& es) {
    return std::make_shared<KES::TRANS_lib::TransHelper>(Bilingual(en, es));
}

std::shared_ptr<bw_item> Card(const Piece& p, int order) {
    auto item = std::make_shared<bw_item>();
    item->id = p.itemId;
    item->alias = p.itemId;
    item->parent_id = "foot";
    item->orden = std::to_string(order);
    item->users_id = "0";
    item->title = Text(p.en, p.es);
    item->desc = Text(std::string("The ") + p.en + " of the foot skeleton.", "");
    item->tipo = bw_item_tipo::F;
    item->xml.xml_id = "self";
    item->img.img_id = "self";
    item->onclick = std::string("lpex=") + p.itemId;
    item->version = kItemVersion;
    return item;
}

} // namespace

platform::Result<PuzzlePage> FootPuzzle(const SampleSource& foot, const CompositionStyle& footStyle) {
    using R = platform::Result<PuzzlePage>;
    // Framed around the whole foot, not the piece, so the three pieces share one scale and origin.
    const SceneFrame frame = FrameAround(foot, kSceneExtent, footStyle.zUp);
    PuzzlePage out;
    bw_framework page;
    page.url = "lpa=" + footStyle.puzzleAlias;
    page.item_id = footStyle.puzzleAlias;
    page.createpuzzle = true;
    page.createpuzzle_alias = footStyle.puzzleAlias;
    page.interfaz = bw_framework_interfaz::puzzle;
    page.view = bw_framework_view::C;
    auto div = std::make_shared<bw_div>();
    div->title = Text("Foot puzzle", "Puzle del pie");
    div->style = bw_div_style::grid;
    int order = 0;
    for (const Piece& p : kPieces) {
        CompositionPlan plan;
        plan.id = "ITEM#" + std::string(p.itemId) + "_xml";
        plan.tissues = {footStyle.tissue};
        plan.cameraDistance = kSceneExtent * 1.6f;
        plan.orthographicSize = kSceneExtent * footStyle.viewShare;
        plan.orbitX = footStyle.orbitX;
        plan.orbitY = footStyle.orbitY;
        SampleSource bones;
        bones.title = p.en;
        glm::vec3 sum(0.0f);
        std::size_t count = 0;
        for (std::size_t i = 0; i < foot.parts.size(); ++i) {
            const SampleMesh& part = foot.parts[i];
            if (!p.holds(part.name)) continue;
            // The index counts through all the foot's parts, not the matches: after seven tarsals
            // the first metatarsal keeps index 7, though it is the first structure of its own
            // piece.
            plan.structures.push_back({PartId(footStyle.prefix, "E_", i), std::nullopt, std::nullopt});
            std::vector<glm::vec3> placed;
            for (const auto& v : part.positions) {
                placed.push_back(frame.Place(v));
                sum += placed.back();
            }
            count += placed.size();
            plan.boundSamples.push_back(std::move(placed));
            bones.parts.push_back(part);
        }
        // Must come before the division below, which needs a nonzero count.
        if (plan.structures.empty() || count == 0) return R::failure(std::string("foot puzzle: no ") + p.en);
        // The mean of the placed vertices, so a bone with a denser mesh pulls the target towards
        // itself.
        plan.cameraTarget = sum / static_cast<float>(count);
        out.records.push_back({plan.id, KES::ENLACER_lib::ATLAS_Instruction::DownloadENVIRONMENT,
                               CompositionDocument(plan), kItemVersion});
        auto picture = ThumbnailRecord("ITEM#" + std::string(p.itemId) + "_img", bones, footStyle.zUp);
        // Must equal the version the card carries, since the cache compares the two when the
        // picture is asked for.
        picture.dataHash = kItemVersion;
        out.records.push_back(std::move(picture));
        div->items.push_back(Card(p, order++));
    }
    page.divs.push_back(div);
    out.page = {page.url, page.Serialize()};
    return R::success(std::move(out));
}

} // namespace sample
