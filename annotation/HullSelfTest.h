#pragma once
// The convex hull's self-test: random points, their hull, its area and vertices in the log.
#include "annotation/SHAPES_lib.h"

#include <string>
#include <vector>

namespace KES::SHAPES_lib {

class TestCH {
  public:
    // One argument, a whole number of points above 0; anything else writes the usage line only.
    static void Main(const std::vector<std::string>& args);
    // Half the summed triangle areas from the centroid to each edge, in single precision.
    static double area(const std::vector<Point>& pts);
    static Point centroid(const std::vector<Point>& pts);
    static void print(const std::vector<Point>& pts);
};

} // namespace KES::SHAPES_lib
