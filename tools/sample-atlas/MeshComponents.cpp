/*
 * Groups triangles that share vertices, then deals them out to one mesh per group. A first pass
 * over the triangles joins their corners in a union-find; a second looks up each triangle's root
 * and copies the triangle into that root's piece, numbering vertices as they first appear. The
 * second pass needs all joins done, since a later triangle can still merge two groups. Indices
 * must be below the number of positions, as nothing here checks them.
 */
#include "MeshComponents.h"

#include <cstddef>
#include <numeric>

namespace sample {
namespace {

class DisjointSets {
  public:
    explicit DisjointSets(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0U); }

    std::uint32_t find(std::uint32_t x) {
        while (parent_[x] != x) {
            parent_[x] = parent_[parent_[x]]; // path halving keeps the trees flat
            x = parent_[x];
        }
        return x;
    }
    // The lower root wins, so a set's root is its lowest member.
    void join(std::uint32_t a, std::uint32_t b) {
        a = find(a);
        b = find(b);
        if (a < b)
            parent_[b] = a;
        else if (b < a)
            parent_[a] = b;
    }

  private:
    std::vector<std::uint32_t> parent_;
};

constexpr std::uint32_t kNone = 0xFFFFFFFFU;

} // namespace

std::vector<SampleMesh> SplitComponents(const std::vector<std::array<float, 3>>& positions,
                                        const std::vector<std::uint32_t>& indices) {
    DisjointSets sets(positions.size());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        sets.join(indices[t], indices[t + 1]);
        sets.join(indices[t], indices[t + 2]);
    }
    // Filled only at the roots, since every triangle looks up its piece through its root.
    std::vector<std::uint32_t> pieceOfRoot(positions.size(), kNone);
    // One table serves all pieces, because a vertex belongs to exactly one. Triangles (0, 1, 2),
    // (5, 6, 7), (2, 3, 4) give piece 0 the indices 0 1 2 2 3 4 and piece 1 the indices 0 1 2.
    std::vector<std::uint32_t> newIndex(positions.size(), kNone);
    std::vector<SampleMesh> pieces;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        std::uint32_t root = sets.find(indices[t]);
        if (pieceOfRoot[root] == kNone) {
            pieceOfRoot[root] = static_cast<std::uint32_t>(pieces.size());
            pieces.emplace_back();
        }
        // Taken after `emplace_back`, which may move the pieces.
        SampleMesh& piece = pieces[pieceOfRoot[root]];
        for (std::size_t k = 0; k < 3; ++k) {
            std::uint32_t v = indices[t + k];
            if (newIndex[v] == kNone) {
                newIndex[v] = static_cast<std::uint32_t>(piece.positions.size());
                piece.positions.push_back(positions[v]);
            }
            piece.indices.push_back(newIndex[v]);
        }
    }
    return pieces;
}

} // namespace sample
