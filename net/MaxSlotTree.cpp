/*
 * Keeps a tree of maxima in one array: the leaves hold the slot values and every inner node the
 * larger of its two children. Set repairs the path from a changed leaf up to the root, because
 * FirstAbove finds its way down by these maxima alone. Growing rebuilds the whole tree, since the
 * leaves move to a new offset.
 */
#include "net/MaxSlotTree.h"

#include <algorithm>

namespace KES::ENLACER_lib {

void MaxSlotTree::Grow(std::size_t slots) {
    // The leaf count starts at 16 and doubles: setting slot 40 asks for 41 slots and gives 64
    // leaves.
    std::size_t leaves = std::max<std::size_t>(leaves_, 16);
    while (leaves < slots)
        leaves *= 2;
    if (leaves == leaves_) return;
    std::vector<long long> values(leaves, kNone);
    for (std::size_t i = 0; i < leaves_; ++i)
        values[i] = tree_[leaves_ + i];
    leaves_ = leaves;
    tree_.assign(2 * leaves_, kNone);
    std::copy(values.begin(), values.end(), tree_.begin() + static_cast<std::ptrdiff_t>(leaves_));
    for (std::size_t i = leaves_ - 1; i >= 1; --i)
        tree_[i] = std::max(tree_[2 * i], tree_[2 * i + 1]);
}

void MaxSlotTree::Set(std::size_t slot, long long value) {
    if (slot >= leaves_) {
        // Clearing a slot the tree does not reach changes nothing, so it must not make the tree
        // grow.
        if (value == kNone) return;
        Grow(slot + 1);
    }
    std::size_t i = leaves_ + slot;
    tree_[i] = value;
    for (i /= 2; i >= 1; i /= 2)
        tree_[i] = std::max(tree_[2 * i], tree_[2 * i + 1]);
}

long long MaxSlotTree::Get(std::size_t slot) const {
    return slot < leaves_ ? tree_[leaves_ + slot] : kNone;
}

std::optional<std::size_t> MaxSlotTree::FirstAbove(long long bound) const {
    if (leaves_ == 0 || tree_[1] <= bound) return std::nullopt;
    std::size_t i = 1;
    // Going left whenever the left maximum suffices gives the lowest slot. Otherwise the right
    // child must qualify, because their parent did.
    while (i < leaves_)
        i = tree_[2 * i] > bound ? 2 * i : 2 * i + 1;
    return i - leaves_;
}

} // namespace KES::ENLACER_lib
