#pragma once
// A small catalogue for the offline runs: a home page with an album and a link, the album's
// page with one composition of two structures, and every record that composition needs.
#include <string>
#include <utility>
#include <vector>

namespace atlas::test::small_atlas {

inline constexpr const char* kHomeUrl = "bwm=0";
inline constexpr const char* kAlbumUrl = "bwg=7";
inline constexpr const char* kAlbumCaption = "Skeleton";
inline constexpr const char* kCompositionCaption = "Skull";
inline constexpr const char* kCompositionResource = "ITEM#42_xml";

// A framework document whose fields are Base64 as the servers send them; `items` are item
// elements made by item().
// `header` goes in front of the sections (more header fields).
std::string Framework(const std::string& url, const std::vector<std::string>& items,
                      const std::string& header = "");
// A header field with its value in Base64.
std::string Field(const std::string& name, const std::string& value);
std::string Item(const std::string& id, const char* tipo, const std::string& title,
                 const std::string& onclick, bool ownXml = false);

// URL -> framework document of both pages, home first.
std::vector<std::pair<std::string, std::string>> Pages();
// Resource id -> reply text of every record the composition needs, with its download name.
struct Record {
    std::string id;
    std::string instruction; // e.g. "DownloadESTRUCTURE"
    std::string text;
};
std::vector<Record> Records();
// The composition record of the catalogue under another resource id, with a puzzle alias.
std::string CompositionWithPuzzle(const std::string& resource, const std::string& alias);
// A framework document of the puzzle interface with no section.
std::string PuzzlePage(const std::string& url);

} // namespace atlas::test::small_atlas
