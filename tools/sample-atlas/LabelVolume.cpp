/*
 * Reads a NIfTI file in stages, each of which relies on the one before. The header is read alone
 * and its dimensions bounded, then the declared voxel bytes are compared with the file's size, and
 * only then are the voxels loaded and converted to 32-bit labels. The helpers return an empty
 * string for success or the reason for refusal, which the reader prefixes with the path. The
 * affine is taken last and must be finite.
 */
#include "LabelVolume.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <nifti2_io.h>
#include <type_traits>

namespace sample {
namespace {

using Failure = platform::Result<LabelVolume>;

// Far larger than any atlas we read; it keeps a forged header from asking for terabytes.
constexpr std::int64_t kMaxSide = 4096;
// The side limit alone would admit 4096^3 = 2^36 voxels. This one caps the 32-bit labels at 4 GiB.
constexpr std::int64_t kMaxVoxels = std::int64_t{1} << 30;

// Lets every early return in the reader release the header and any loaded voxels.
struct ImageFree {
    void operator()(nifti_image* image) const { nifti_image_free(image); }
};
using Image = std::unique_ptr<nifti_image, ImageFree>;

// Stops at the first value that is not a label, leaving `out` partly filled; the caller must then
// discard it.
template <class T> bool CopyLabels(const void* data, std::size_t count, std::vector<std::uint32_t>& out) {
    const T* values = static_cast<const T*>(data);
    out.resize(count);
    for (std::size_t n = 0; n < count; ++n) {
        const T v = values[n];
        if constexpr (std::is_floating_point_v<T>) {
            // Written as a negated range test so that NaN, which fails every comparison, is
            // refused too. The range must hold before the cast below, since converting an
            // out-of-range float to an integer is undefined. So 3.0 passes, and 2.5 fails because
            // its floor is 2.
            if (!(v >= 0 && v <= 4294967295.0) || std::floor(v) != v) return false;
        } else if constexpr (std::is_signed_v<T>) {
            if (v < 0) return false;
        }
        out[n] = static_cast<std::uint32_t>(v);
    }
    return true;
}

// Whole numbers of any width, or floats that hold only whole numbers (some atlases are stored so).
std::string CopyAnyLabels(const nifti_image& image, std::vector<std::uint32_t>& out) {
    const std::size_t count = static_cast<std::size_t>(image.nvox);
    bool ok = false;
    switch (image.datatype) {
    case DT_UINT8:
        ok = CopyLabels<std::uint8_t>(image.data, count, out);
        break;
    case DT_INT8:
        ok = CopyLabels<std::int8_t>(image.data, count, out);
        break;
    case DT_INT16:
        ok = CopyLabels<std::int16_t>(image.data, count, out);
        break;
    case DT_UINT16:
        ok = CopyLabels<std::uint16_t>(image.data, count, out);
        break;
    case DT_INT32:
        ok = CopyLabels<std::int32_t>(image.data, count, out);
        break;
    case DT_UINT32:
        ok = CopyLabels<std::uint32_t>(image.data, count, out);
        break;
    case DT_FLOAT32:
        ok = CopyLabels<float>(image.data, count, out);
        break;
    case DT_FLOAT64:
        ok = CopyLabels<double>(image.data, count, out);
        break;
    default:
        return "voxels of type " + std::to_string(image.datatype) + " are not labels";
    }
    return ok ? std::string() : std::string("a voxel holds a negative or fractional value, not a label");
}

// Bytes per voxel of the voxel types that hold labels; 0 for the others.
int LabelVoxelBytes(int datatype) {
    // Keep these types in step with the switch in CopyAnyLabels: a type listed in only one of the
    // two is refused.
    switch (datatype) {
    case DT_UINT8:
    case DT_INT8:
        return 1;
    case DT_INT16:
    case DT_UINT16:
        return 2;
    case DT_INT32:
    case DT_UINT32:
    case DT_FLOAT32:
        return 4;
    case DT_FLOAT64:
        return 8;
    default:
        return 0;
    }
}

// Deflate packs at most about 1032 bytes into one: a compressed file smaller than that share of
// the voxels cannot hold them.
constexpr std::int64_t kMaxDeflateRatio = 1032;

// Whether the data file can hold what the header declares, before anything is allocated for it.
std::string CheckDataSize(const nifti_image& image) {
    const int bytes = LabelVoxelBytes(image.datatype);
    if (bytes == 0) return "voxels of type " + std::to_string(image.datatype) + " are not labels";
    // The library sizes its buffer by `nbyper`, while CopyLabels steps by the width of the type.
    // Were they to differ, the copy could run past the buffer.
    if (image.nbyper != bytes) return "the header's bytes per voxel do not match its voxel type";
    // Cannot overflow once CheckHeader has passed: at most 2^30 voxels of 8 bytes, or 2^33.
    const std::int64_t declared = image.nvox * bytes;
    std::error_code ec;
    const std::string dataFile = image.iname != nullptr ? image.iname : "";
    const auto fileBytes = std::filesystem::file_size(dataFile, ec);
    // A file whose size cannot be had, or that ends before the voxels' offset, counts as holding
    // nothing, which is always less than declared.
    const std::int64_t held =
        ec ? 0 : std::max<std::int64_t>(0, static_cast<std::int64_t>(fileBytes) - image.iname_offset);
    const bool packed = nifti_is_gzfile(dataFile.c_str()) != 0;
    // For 1,000,000 voxels of 2 bytes, a plain file must hold 2,000,000 bytes after the offset. A
    // compressed one passes from 1938, as 1938 * 1032 = 2,000,016.
    if (packed ? held * kMaxDeflateRatio >= declared : held >= declared) return {};
    return "the voxel data cannot be read: the header declares " + std::to_string(declared) +
           " bytes of voxels, the " + (packed ? "compressed " : "") + "file holds " + std::to_string(held);
}

std::string CheckHeader(const nifti_image& image) {
    // An unused dimension may be stored as 0 or 1, so only larger values mean more than one
    // volume.
    if (image.nt > 1 || image.nu > 1 || image.nv > 1 || image.nw > 1) return "not a single 3D volume";
    // The sides are bounded first, so their product stays within 2^36 and cannot overflow. `nvox`
    // must equal it because the copy counts by `nvox`, while `LabelVolume::at` indexes by the
    // sides.
    if (image.nx < 1 || image.ny < 1 || image.nz < 1 || image.nx > kMaxSide || image.ny > kMaxSide ||
        image.nz > kMaxSide || image.nvox != image.nx * image.ny * image.nz || image.nvox > kMaxVoxels)
        return "the volume's dimensions are out of range";
    // In NIfTI a slope of 0 means no scaling, whatever the intercept; slope 1 with intercept 0
    // changes nothing either.
    if (image.scl_slope != 0 && (image.scl_slope != 1 || image.scl_inter != 0))
        return "scaled voxel values are not labels";
    return {};
}

// The sform when set, else the qform when set, else the voxel sizes alone.
std::array<std::array<double, 4>, 3> Affine(const nifti_image& image) {
    std::array<std::array<double, 4>, 3> rows{};
    const nifti_dmat44* m =
        image.sform_code > 0 ? &image.sto_xyz : (image.qform_code > 0 ? &image.qto_xyz : nullptr);
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            rows[r][c] = m != nullptr ? m->m[r][c] : 0.0;
    // A size that is zero, negative or NaN becomes 1, so that no axis collapses. The origin stays
    // at voxel (0, 0, 0): with dx = 0.5, i = 10 lies at 5 mm.
    if (m == nullptr) {
        rows[0][0] = image.dx > 0 ? image.dx : 1.0;
        rows[1][1] = image.dy > 0 ? image.dy : 1.0;
        rows[2][2] = image.dz > 0 ? image.dz : 1.0;
    }
    return rows;
}

// A single NaN or infinity here would spread to the vertices that ToMillimetres maps.
bool Finite(const std::array<std::array<double, 4>, 3>& rows) {
    for (const auto& row : rows)
        for (double v : row)
            if (!std::isfinite(v)) return false;
    return true;
}

} // namespace

platform::Result<LabelVolume> ReadLabelVolume(const std::string& path) {
    std::error_code ec;
    // The `error_code` overload turns a file system error into a plain false instead of an
    // exception.
    if (!std::filesystem::is_regular_file(path, ec)) return Failure::failure(path + ": not a readable file");
    nifti_set_debug_level(0); // our message says what failed; the library would print its own
    // The 0 asks for the header only; the voxels stay on disk until nifti_image_load, after both
    // checks.
    Image image(nifti_image_read(path.c_str(), 0));
    if (!image) return Failure::failure(path + ": not a NIfTI image (bad or unreadable header)");
    if (std::string why = CheckHeader(*image); !why.empty()) return Failure::failure(path + ": " + why);
    if (std::string why = CheckDataSize(*image); !why.empty()) return Failure::failure(path + ": " + why);
    if (nifti_image_load(image.get()) != 0 || image->data == nullptr)
        return Failure::failure(path + ": the voxel data cannot be read (truncated or corrupt)");
    LabelVolume volume;
    volume.size = {static_cast<std::size_t>(image->nx), static_cast<std::size_t>(image->ny),
                   static_cast<std::size_t>(image->nz)};
    if (std::string why = CopyAnyLabels(*image, volume.labels); !why.empty())
        return Failure::failure(path + ": " + why);
    volume.toMillimetres = Affine(*image);
    if (!Finite(volume.toMillimetres))
        return Failure::failure(path + ": the voxel-to-millimetre transform is not finite");
    return Failure::success(std::move(volume));
}

} // namespace sample
