// sample-atlas --sources DIR --out FILE [--only foot] [--thumbnails DIR] [--unlabelled]: writes
// the sample atlas's offline pack from the sources that scripts/bootstrap unpacks.
#include "CapturedThumbnail.h"
#include "CardPoints.h"
#include "CatalogPages.h"
#include "FootPuzzle.h"
#include "FootTour.h"
#include "SampleCatalogue.h"
#include "SampleComposition.h"
#include "SamplePack.h"
#include "SamplePage.h"
#include "SampleSourceFolder.h"
#include "SampleSources.h"
#include "Thumbnail.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// 116 regions of about this many triangles each: a brain of some 170,000 triangles.
constexpr std::size_t kBrainTrianglesPerRegion = 1500;

// After Parse succeeds, `sources` is set and at least one of `out` and `check` is; when both are,
// main follows `check`.
struct Arguments {
    std::string sources;
    std::string out;
    std::string check;
    std::string thumbnails;
    bool footOnly = false;
    bool unlabelled = false;
};

const char* kUsage =
    "usage: sample-atlas [--sources DIR] --out FILE [--only foot] [--thumbnails DIR] [--unlabelled]\n"
    "  --sources DIR   the unpacked sources (default: $ATLAS_SAMPLE_SOURCES or ~/.cache/atlas-sample)\n"
    "  --out FILE      the offline pack to write (replaced whole, or left as it was)\n"
    "  --only foot     the foot skeleton alone (fast)\n"
    "  --thumbnails DIR  the atlas's captures of the opened compositions, ITEM.jpg by card item id;\n"
    "                  a card whose capture is missing or unusable gets a drawn picture\n"
    "  --unlabelled    the compositions without their labels: the pack the cards are captured from\n"
    "  --check FILE    exit 0 only when FILE reads as an offline pack\n";

// An option that needs a value but stands last fails its hasValue test and ends in the
// bad-argument branch. A repeated option keeps its last value.
bool Parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--sources" && hasValue)
            a.sources = argv[++i];
        else if (arg == "--out" && hasValue)
            a.out = argv[++i];
        else if (arg == "--check" && hasValue)
            a.check = argv[++i];
        else if (arg == "--thumbnails" && hasValue)
            a.thumbnails = argv[++i];
        else if (arg == "--unlabelled")
            a.unlabelled = true;
        else if (arg == "--only" && hasValue && std::string(argv[i + 1]) == "foot") {
            // The value was only peeked at in the condition, so it is stepped over here. Any word
            // but "foot" is reported as a bad argument.
            a.footOnly = true;
            ++i;
        } else {
            std::fprintf(stderr, "sample-atlas: bad argument %s\n%s", arg.c_str(), kUsage);
            return false;
        }
    }
    if (a.out.empty() && a.check.empty()) {
        std::fprintf(stderr, "sample-atlas: --out is missing\n%s", kUsage);
        return false;
    }
    // The default is looked up last, so the environment matters only when --sources gave nothing.
    if (a.sources.empty()) a.sources = sample::SampleSourceFolder();
    return true;
}

// Returns 1 for a failed run, so that main can return it directly; bad usage exits with 2.
int Fail(const std::string& why) {
    std::fprintf(stderr, "sample-atlas: %s\n", why.c_str());
    return 1;
}

// The card picture: the atlas's capture when there is a usable one, else a drawn one; the log says
// which, so that a pack with stand-in pictures is seen as such. `view` says how it was made.
sample::ContentRecord CardPicture(const sample::SampleComposition& c, const sample::SampleSource& source,
                                  const std::string& thumbnails, sample::CardView* view = nullptr) {
    // SamplePage.cpp builds the same id to show the cards on its page.
    const std::string id = "ITEM#" + c.itemId + "_img";
    if (!thumbnails.empty()) {
        const std::string capture = thumbnails + "/" + c.itemId + ".jpg";
        auto captured = sample::CapturedThumbnailRecord(id, capture);
        if (captured) {
            std::printf("sample-atlas: %s: card picture captured from %s\n", c.titleEn.c_str(),
                        capture.c_str());
            // The page's points are placed from this view, so a captured picture must report the
            // orbit it was opened with.
            if (view) *view = {true, c.orbitX, c.orbitY};
            return std::move(captured.value);
        }
        std::printf("sample-atlas: %s: card picture drawn (capture unusable: %s)\n", c.titleEn.c_str(),
                    captured.error.c_str());
    } else {
        std::printf("sample-atlas: %s: card picture drawn\n", c.titleEn.c_str());
    }
    // A default view stands for the drawn picture.
    if (view) *view = {};
    return sample::ThumbnailRecord(id, source, c.zUp);
}

// Reads one source, makes its composition and its card picture.
bool Add(const platform::Result<sample::SampleSource>& source,
         sample::CompositionStyle (*style)(const sample::SampleSource&), const Arguments& a,
         std::vector<sample::SampleComposition>& out, std::vector<sample::ContentRecord>& records,
         std::string& why, sample::CardView* view = nullptr) {
    // The source arrives as a result, so a failed read is reported here, before `style` touches
    // its value.
    if (!source) {
        why = source.error;
        return false;
    }
    sample::CompositionStyle styled = style(source.value);
    // Cleared after styling, so that the rest of the style is the same with and without labels.
    if (a.unlabelled) styled.labelled.clear();
    auto composition = sample::BuildComposition(source.value, styled);
    if (!composition) {
        why = composition.error;
        return false;
    }
    // `c` refers into `composition`, which is moved from at the end: everything that reads `c`,
    // the log line included, must come before that move.
    const auto& c = composition.value;
    for (const auto& r : c.records)
        records.push_back(r);
    auto picture = CardPicture(c, source.value, a.thumbnails, view);
    // Captured and drawn pictures alike get the shared item version here, whatever the record held
    // before.
    picture.dataHash = sample::kItemVersion;
    records.push_back(std::move(picture));
    std::printf("sample-atlas: %s: %zu parts, %zu triangles\n", c.titleEn.c_str(), source.value.parts.size(),
                c.triangles);
    out.push_back(std::move(composition.value));
    return true;
}

} // namespace

// Everything is collected in memory and the output file is written as the last step, so a failure
// on the way returns before the earlier pack is touched. The order of the steps matters, because
// later ones use the foot, its view and the list of compositions so far.
int main(int argc, char** argv) {
    Arguments a;
    if (!Parse(argc, argv, a)) return 2;
    // Checking needs no sources and writes nothing, so it comes before any reading.
    if (!a.check.empty()) {
        auto read = sample::CheckPack(a.check);
        return read ? 0 : Fail(read.error);
    }
    const std::string dir = a.sources + "/";
    std::vector<sample::SampleComposition> compositions;
    std::vector<sample::ContentRecord> records;
    std::string why;
    // Read once and kept: the puzzle, the page and the tour are made from the same foot.
    const auto foot = sample::ReadFootSkeleton(dir + "bones.off");
    sample::CardView footView;
    // The foot has to be added first, as the page takes the front composition for it. Once this
    // succeeds, `foot.value` can be used below without another check.
    if (!Add(foot, sample::FootStyle, a, compositions, records, why, &footView)) return Fail(why);
    auto puzzle = sample::FootPuzzle(foot.value, sample::FootStyle(foot.value));
    if (!puzzle) return Fail(puzzle.error);
    records.insert(records.end(), puzzle.value.records.begin(), puzzle.value.records.end());
    // The puzzle has two records per piece, so 52 records would print as 26 pieces.
    std::printf("sample-atlas: Foot puzzle: %zu pieces on %s\n", puzzle.value.records.size() / 2,
                puzzle.value.page.first.c_str());
    // The && skips the slow brain read altogether with --only foot, since the source is an
    // argument of the call.
    if (!a.footOnly && !Add(sample::ReadBrainAtlas(dir + "aal.nii.gz", dir + "aal.nii.txt",
                                                   dir + "aal.nii.lut", kBrainTrianglesPerRegion),
                            sample::BrainStyle, a, compositions, records, why))
        return Fail(why);
    // Made after the foot and the brain but before the tour, so its picture sequence shows the
    // first two and not the tour's card.
    auto page = sample::PageComposition(compositions, foot.value, footView);
    if (!page) return Fail(page.error);
    for (const auto& r : page.value.records)
        records.push_back(r);
    compositions.push_back(std::move(page.value));
    auto tour = sample::FootTour(foot.value, sample::FootStyle(foot.value));
    if (!tour) return Fail(tour.error);
    records.insert(records.end(), tour.value.records.begin(), tour.value.records.end());
    // FootTour returns a finished composition, so it does not pass through Add; its picture and
    // version are set by hand here.
    auto tourPicture = CardPicture(tour.value, foot.value, a.thumbnails);
    tourPicture.dataHash = sample::kItemVersion;
    records.push_back(std::move(tourPicture));
    std::printf("sample-atlas: %s: a timeline on the foot\n", tour.value.titleEn.c_str());
    // Pushed after the log line, which still reads the title. The catalogue pages below are made
    // from this list, so each composition must be in it by then.
    compositions.push_back(std::move(tour.value));
    auto pages = sample::CatalogPages(compositions);
    // The puzzle is not among the compositions, so its page is added separately.
    pages.insert(puzzle.value.page);
    auto pack = sample::PackContent(records, pages);
    if (!pack) return Fail(pack.error);
    auto written = sample::WriteWhole(a.out, pack.value);
    if (!written) return Fail(written.error);
    std::printf("sample-atlas: wrote %s (%zu bytes)\n", a.out.c_str(), pack.value.size());
    return 0;
}
