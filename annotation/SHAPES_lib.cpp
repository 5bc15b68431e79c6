/*
 * Builds the convex hull of a set of 2D points and draws its outline. The points are sorted, split
 * by the line from the smallest to the largest into two rings of linked nodes, and each ring is
 * stripped of the corners that turn the wrong way before both are copied into one array. The rings
 * only link nodes; a container local to the hull function owns them, so no node may be kept after
 * it returns. Drawing takes GUI-space points and flips y to screen space.
 */
#include "annotation/SHAPES_lib.h"

#include "annotation/LABELS_lib.h"
#include "platform/base/Log.h"
#include "platform/gfx/Screen.h"

#include <charconv>
#include <deque>

namespace KES::SHAPES_lib {

glm::vec2 Point::ToScreenVector2() const {
    return {static_cast<float>(x), static_cast<float>(platform::Screen::height() - y)};
}

namespace {

// The shortest text that reads back to the same double, with "." whatever the locale.
std::string Invariant(double v) {
    // The shortest form of a double needs at most 24 characters. to_chars writes no terminator, so
    // the string is built from the two ends.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

} // namespace

std::string Point::ToString() const {
    return "(" + Invariant(x) + ", " + Invariant(y) + ")";
}

bool Point::Less(const Ordered& other) const {
    // Unchecked: `other` must really be a Point.
    const auto& p = static_cast<const Point&>(other);
    return x < p.x || (x == p.x && y < p.y);
}

double Point::Area2(const Point& p0, const Point& p1, const Point& p2) {
    return p0.x * (p1.y - p2.y) + p1.x * (p2.y - p0.y) + p2.x * (p0.y - p1.y);
}

std::mt19937& Point::rnd() {
    // Default seeding gives the same sequence in every run.
    static std::mt19937 generator;
    return generator;
}

Point Point::Random(int32_t w, int32_t h) {
    auto draw = [](int32_t n) {
        if (n <= 0) return 0.0;
        return static_cast<double>(std::uniform_int_distribution<int32_t>(0, n - 1)(rnd()));
    };
    const double px = draw(w);
    return {px, draw(h)};
}

// `node` must be a ring of one, since its old links are overwritten. `next` changes last because
// the lines before still need the old neighbour.
CDLL* CDLL::Append(CDLL* node) {
    node->prev = this;
    node->next = next;
    next->prev = node;
    next = node;
    return node;
}

CDLL* CDLL::Prepend(CDLL* node) {
    node->next = this;
    node->prev = prev;
    prev->next = node;
    prev = node;
    return node;
}

void CDLL::Delete() {
    prev->next = next;
    next->prev = prev;
    prev = next = this;
}

int CDLL::Size() const {
    int count = 1;
    for (const CDLL* node = next; node != this; node = node->next)
        ++count;
    return count;
}

// The array is not grown: it needs Size() slots from `start` on.
void CDLL::CopyInto(std::vector<Point>& array, int start) const {
    const CDLL* node = this;
    do {
        array[static_cast<std::size_t>(start++)] = node->val;
        node = node->next;
    } while (node != this);
}

void CDLL::PrintFwd() const {
    const CDLL* node = this;
    do {
        platform::Log::message(node->val.ToString());
        node = node->next;
    } while (node != this);
}

namespace Convexhull {

namespace {

// Compares neighbours only, so equal points must already be adjacent.
std::vector<Point> Distinct(const std::vector<Point>& sorted) {
    std::vector<Point> out;
    for (const Point& p : sorted)
        if (out.empty() || !out.back().Equals(p)) out.push_back(p);
    return out;
}

} // namespace

void eliminate(CDLL* start) {
    // `fwd` is set once the walk reaches the node before `start`, so meeting `start` ends it only
    // after a full round.
    CDLL* v = start;
    CDLL* w = start->Prev();
    bool fwd = false;
    // Each step either moves on or deletes a node, so this bounds a ring walk that cannot end.
    long guard = 4L * start->Size() + 8;
    while ((v->Next() != start || !fwd) && guard-- > 0) {
        if (v->Next() == w) fwd = true;
        // Only clockwise corners (y up) stay. (0,0), (1,0), (2,0) gives 0, so the middle point
        // goes, as duplicates do; stepping back then tests the corner this changed.
        if (Point::Area2(v->val, v->Next()->val, v->Next()->Next()->val) < 0) {
            v = v->Next();
        } else {
            v->Next()->Delete();
            v = v->Prev();
        }
    }
}

std::vector<Point> convexhull(std::vector<Point>& pts) {
    if (pts.empty()) return {};
    Polysort::Quicksort(pts);
    std::vector<Point> distinct = Distinct(pts);
    if (distinct.size() < 3) return distinct;

    std::deque<CDLL> nodes; // keeps every node alive while the rings are walked
    auto make = [&nodes](const Point& p) { return &nodes.emplace_back(p); };
    const Point left = pts.front();
    const Point right = pts.back();
    CDLL* lower = make(left);
    CDLL* upper = make(left);
    for (const Point& p : pts) {
        // Points on the line, the two ends and their duplicates included, join neither chain. For
        // (0,0), (2,2), (4,0) the middle point gives 8 and goes to the upper one.
        const double a = Point::Area2(left, right, p);
        if (a > 0)
            upper = upper->Append(make(p));
        else if (a < 0)
            lower = lower->Prepend(make(p));
    }
    lower = lower->Prepend(make(right));
    upper = upper->Append(make(right))->Next();
    eliminate(lower);
    eliminate(upper);
    // Both chains were built with both end points, so an end still present in each is dropped from
    // one. The triangle above comes out as (4,0), (0,0), (2,2).
    if (lower->Prev()->val.Equals(upper->val)) lower->Prev()->Delete();
    if (upper->Prev()->val.Equals(lower->val)) upper->Prev()->Delete();

    std::vector<Point> res(static_cast<std::size_t>(lower->Size() + upper->Size()));
    lower->CopyInto(res, 0);
    upper->CopyInto(res, lower->Size());
    return res;
}

} // namespace Convexhull

void DrawHULL_SUBFUNCTION(const std::vector<Point>& pts, float width, const platform::Texture* texture,
                          float opacity) {
    if (pts.empty()) return;
    const float H = static_cast<float>(platform::Screen::height());
    auto screen = [H](const Point& p) {
        return glm::vec2(static_cast<float>(p.x), H - static_cast<float>(p.y));
    };
    // Written as i + 1 < size so that the unsigned size is never decremented; the closing side is
    // drawn after the loop.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        LABELS_lib::DrawLine(screen(pts[i]), screen(pts[i + 1]), width, opacity, texture);
    LABELS_lib::DrawLine(screen(pts.back()), screen(pts.front()), width, opacity, texture);
}

} // namespace KES::SHAPES_lib
