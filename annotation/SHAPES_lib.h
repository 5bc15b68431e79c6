#pragma once
// 2D points in an x-then-y order, a quicksort over them, a circular doubly linked ring and the
// convex hull built on that ring, with the outline drawing of a hull.
#include <glm/glm.hpp>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Texture;
}

namespace KES::SHAPES_lib {

class Ordered {
  public:
    virtual ~Ordered() = default;
    virtual bool Less(const Ordered& other) const = 0;
};

class Point : public Ordered {
  public:
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x, double y) : x(x), y(y) {}
    explicit Point(glm::vec2 v) : x(v.x), y(v.y) {}
    explicit Point(glm::vec3 v) : x(v.x), y(v.y) {}
    Point(const Point&) = default;
    Point& operator=(const Point&) = default;

    glm::vec2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // The point seen from the other vertical origin: (x, H - y).
    glm::vec2 ToScreenVector2() const;
    std::string ToString() const;
    bool Equals(const Point& p) const { return x == p.x && y == p.y; }
    // x smaller, or x equal and y smaller.
    bool Less(const Ordered& other) const override;
    // Twice the signed area of the triangle; positive when the three turn counter-clockwise with
    // y up.
    static double Area2(const Point& p0, const Point& p1, const Point& p2);
    // Whole coordinates in [0, w) and [0, h), from the class's own generator.
    static Point Random(int32_t w, int32_t h);

  private:
    static std::mt19937& rnd();
};

// One node of a circular doubly linked list; a new node is a ring of one. Nodes do not own each
// other: whoever makes them keeps them alive for as long as the ring is walked.
class CDLL {
  public:
    explicit CDLL(Point val) : val(std::move(val)) {}
    CDLL(const CDLL&) = delete;
    CDLL& operator=(const CDLL&) = delete;

    CDLL* prev = this;
    CDLL* next = this;
    Point val;

    CDLL* Prev() const { return prev; }
    CDLL* Next() const { return next; }
    // Links `node` right after this one and returns it.
    CDLL* Append(CDLL* node);
    // Links `node` right before this one and returns it.
    CDLL* Prepend(CDLL* node);
    // Unlinks this node, joining its neighbours; it becomes a ring of one.
    void Delete();
    int Size() const;
    // The values round the ring from this node into consecutive slots from `start`.
    void CopyInto(std::vector<Point>& array, int start) const;
    void PrintFwd() const;
};

namespace Polysort {

template <class T> void swap(std::vector<T>& arr, int s, int t) {
    std::swap(arr[static_cast<std::size_t>(s)], arr[static_cast<std::size_t>(t)]);
}

template <class T> void qsort(std::vector<T>& arr, int a, int b) {
    if (a >= b) return;
    const T pivot = arr[static_cast<std::size_t>((a + b) / 2)];
    int i = a, j = b;
    while (i <= j) {
        while (arr[static_cast<std::size_t>(i)].Less(pivot))
            ++i;
        while (pivot.Less(arr[static_cast<std::size_t>(j)]))
            --j;
        if (i <= j) swap(arr, i++, j--);
    }
    qsort(arr, a, j);
    qsort(arr, i, b);
}

// Ascending by Less.
template <class T> void Quicksort(std::vector<T>& arr) {
    qsort(arr, 0, static_cast<int>(arr.size()) - 1);
}

} // namespace Polysort

namespace Convexhull {

// The hull vertices: the largest point, the lower chain towards the smallest, then the upper
// chain back. `pts` is sorted in place. Fewer than three distinct points give the distinct
// points themselves (no ring walk can be made of them).
std::vector<Point> convexhull(std::vector<Point>& pts);
// Drops the nodes of one chain from `start` that do not turn the right way.
void eliminate(CDLL* start);

} // namespace Convexhull

// The closed outline through `pts` (GUI space), in order, with the label line primitive.
void DrawHULL_SUBFUNCTION(const std::vector<Point>& pts, float width, const platform::Texture* texture,
                          float opacity);

} // namespace KES::SHAPES_lib
