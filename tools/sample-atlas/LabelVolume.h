#pragma once
// A label volume: one whole-number label per voxel (0 outside every region), with the affine that
// takes voxel indices (i, j, k) to millimetres.
#include "platform/base/Result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

struct LabelVolume {
    std::array<std::size_t, 3> size{};
    std::vector<std::uint32_t> labels; // i fastest, then j, then k
    // Rows of the 3x4 affine: millimetres = toMillimetres * (i, j, k, 1).
    std::array<std::array<double, 4>, 3> toMillimetres{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

    std::uint32_t at(std::size_t i, std::size_t j, std::size_t k) const {
        return labels[i + size[0] * (j + size[1] * k)];
    }
};

// Reads a NIfTI-1 or NIfTI-2 file (.nii or .nii.gz) holding one 3D volume of whole numbers.
// Refuses a bad header, a volume that is not a label volume (more than one volume, fractional or
// negative values, scaled values) and unreadable data, naming the file.
platform::Result<LabelVolume> ReadLabelVolume(const std::string& path);

} // namespace sample
