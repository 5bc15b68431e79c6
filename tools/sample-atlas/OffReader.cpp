/*
 * Parses OFF text into vertex positions and a flat list of triangles. A line reader hands words to
 * a parser that takes the header, the vertices and the faces strictly in that order, since the
 * counts say how many lines follow and face indices are checked against the vertex count. The
 * first failure ends the parse and its message is the one returned, with no partial mesh. Words
 * are views into the caller's text, which must therefore outlive the parse.
 */
#include "OffReader.h"

#include "platform/base/RegularFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

namespace sample {
namespace {

// Sources far beyond the sample's few megabytes are refused before they are read.
constexpr std::size_t kMaxOffBytes = 256U << 20U;
// A face of 64 corners becomes 62 triangles, which bounds what one line can add to the mesh.
constexpr std::size_t kMaxCorners = 64;

// Walks the text line by line, skipping blank lines and "#" comments, and hands out the
// whitespace-separated words of each meaningful line with its number.
class OffLines {
  public:
    explicit OffLines(std::string_view text) : text_(text) {}

    // Replaces `words` with those of the next line that has any; false means the text has ended.
    bool next(std::vector<std::string_view>& words) {
        while (pos_ < text_.size()) {
            std::size_t end = text_.find('\n', pos_);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view line = text_.substr(pos_, end - pos_);
            // Without a final newline this lands one past the end, which the loop condition still
            // handles.
            pos_ = end + 1;
            // Blank and comment lines count too, so that the number in a message matches the one
            // in a text editor.
            ++number_;
            // A comment may also follow data: "0 1 2 # tip" yields three words.
            if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
                line = line.substr(0, hash);
            split(line, words);
            if (!words.empty()) return true;
        }
        return false;
    }
    std::size_t number() const { return number_; }

  private:
    static void split(std::string_view line, std::vector<std::string_view>& words) {
        words.clear();
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsSpace(line[i]))
                ++i;
            std::size_t start = i;
            while (i < line.size() && !IsSpace(line[i]))
                ++i;
            if (i > start) words.push_back(line.substr(start, i - start));
        }
    }
    // Counting '\r' as space keeps Windows line ends from sticking to the last word of a line.
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
};

// The whole word must be digits: "12x" stops early at the x, "-1" and "+1" do not match, and a
// value beyond 64 bits reports an error. All of them give nullopt.
std::optional<std::uint64_t> ParseCount(std::string_view word) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// `from_chars` ignores the locale, so the decimal mark is always a point. It also accepts "inf"
// and "nan", hence the finite test.
std::optional<float> ParseCoordinate(std::string_view word) {
    float value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

class OffParser {
  public:
    OffParser(std::string_view text, const std::string& name)
        : lines_(text), name_(name), textSize_(text.size()) {}

    platform::Result<OffMesh> parse() {
        // Short-circuiting keeps the order: each stage runs only if the previous one succeeded,
        // and `error_` holds the failure of the one that did not.
        if (!header() || !vertices() || !faces()) return platform::Result<OffMesh>::failure(error_);
        return platform::Result<OffMesh>::success(std::move(mesh_));
    }

  private:
    bool fail(const std::string& why) {
        error_ = name_ + " line " + std::to_string(lines_.number()) + ": " + why;
        return false;
    }
    bool nextLine(const char* what) {
        if (lines_.next(words_)) return true;
        error_ = name_ + ": the file ends before " + what + " (truncated)";
        return false;
    }

    // "OFF" alone, then "vertices faces edges"; some writers put the counts on the first line.
    bool header() {
        if (!nextLine("the header")) return false;
        if (words_[0] != "OFF") return fail("the file does not start with \"OFF\"");
        if (words_.size() == 1 && !nextLine("the counts")) return false;
        // `words_` now holds either the first line or the one after it. "OFF 8 6 12" gives first =
        // 1 and four words; "OFF" followed by "8 6 12" gives first = 0 and three.
        std::size_t first = words_[0] == "OFF" ? 1 : 0;
        if (words_.size() != first + 3) return fail("expected the counts \"vertices faces edges\"");
        std::optional<std::uint64_t> v = ParseCount(words_[first]);
        std::optional<std::uint64_t> f = ParseCount(words_[first + 1]);
        // The edge count must be a number, but its value is not used.
        if (!v || !f || !ParseCount(words_[first + 2])) return fail("the counts are not whole numbers");
        // The vertex limit lets every index fit in 32 bits. A mesh may have no faces, but not zero
        // vertices.
        if (*v == 0 || *v > std::numeric_limits<std::uint32_t>::max() || *f > (kMaxOffBytes / 6))
            return fail("the counts are out of range");
        vertexCount_ = static_cast<std::size_t>(*v);
        faceCount_ = static_cast<std::size_t>(*f);
        return true;
    }

    bool vertices() {
        // A vertex line takes at least six characters: a forged count cannot reserve more than that.
        mesh_.positions.reserve(std::min<std::size_t>(vertexCount_, textSize_ / 6));
        for (std::size_t i = 0; i < vertexCount_; ++i) {
            if (!nextLine("all vertices are read")) return false;
            // Words after the third, such as a colour, are ignored.
            if (words_.size() < 3) return fail("a vertex needs three coordinates");
            std::array<float, 3> p{};
            for (std::size_t k = 0; k < 3; ++k) {
                std::optional<float> c = ParseCoordinate(words_[k]);
                if (!c)
                    return fail("the coordinate \"" + std::string(words_[k]) + "\" is not a finite number");
                p[k] = *c;
            }
            mesh_.positions.push_back(p);
        }
        return true;
    }

    // Stops after the announced number of faces; text beyond them is not looked at.
    bool faces() {
        for (std::size_t i = 0; i < faceCount_; ++i) {
            if (!nextLine("all faces are read")) return false;
            if (!face()) return false;
        }
        return true;
    }

    // "n i0 i1 ... i(n-1)", optionally followed by a colour that we do not use.
    bool face() {
        std::optional<std::uint64_t> n = ParseCount(words_[0]);
        if (!n) return fail("the corner count \"" + std::string(words_[0]) + "\" is not a whole number");
        if (*n < 3 || *n > kMaxCorners)
            return fail("a face needs 3 to " + std::to_string(kMaxCorners) + " corners");
        // `*n` is at most 64 by now, so adding 1 cannot wrap.
        if (words_.size() < *n + 1) return fail("the face lists fewer corners than it announces");
        corners_.clear();
        for (std::size_t k = 1; k <= *n; ++k) {
            std::optional<std::uint64_t> index = ParseCount(words_[k]);
            if (!index)
                return fail("the vertex index \"" + std::string(words_[k]) + "\" is not a whole number");
            // Compared at 64 bits before narrowing; otherwise 4294967296 would turn into index 0.
            if (*index >= vertexCount_)
                return fail("the vertex index " + std::to_string(*index) + " is out of range (" +
                            std::to_string(vertexCount_) + " vertices)");
            corners_.push_back(static_cast<std::uint32_t>(*index));
        }
        // A fan from the first corner, which keeps the face's winding and suits convex faces:
        // corners 4 7 8 5 give (4, 7, 8) and (4, 8, 5).
        for (std::size_t k = 1; k + 1 < corners_.size(); ++k)
            mesh_.indices.insert(mesh_.indices.end(), {corners_[0], corners_[k], corners_[k + 1]});
        return true;
    }

    OffLines lines_;
    // A reference, so the name must outlive the parser; ParseOff creates and uses the parser
    // within one expression.
    const std::string& name_;
    // Reused from line to line to save allocations; each nextLine call overwrites it.
    std::vector<std::string_view> words_;
    std::vector<std::uint32_t> corners_;
    std::size_t vertexCount_ = 0;
    std::size_t faceCount_ = 0;
    std::size_t textSize_ = 0;
    OffMesh mesh_;
    std::string error_;
};

} // namespace

// `name` only labels the error messages. The returned mesh owns its data and keeps no view of
// `text`.
platform::Result<OffMesh> ParseOff(std::string_view text, const std::string& name) {
    return OffParser(text, name).parse();
}

platform::Result<OffMesh> ReadOff(const std::string& path) {
    const auto bytes = platform::readRegularFile(path, kMaxOffBytes);
    if (!bytes) return platform::Result<OffMesh>::failure(path + ": " + bytes.error);
    // A view, not a copy: `bytes` owns the characters and stays alive until ParseOff has returned.
    std::string_view text(reinterpret_cast<const char*>(bytes.value.data()), bytes.value.size());
    return ParseOff(text, path);
}

} // namespace sample
