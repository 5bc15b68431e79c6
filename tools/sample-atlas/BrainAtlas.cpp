#include "AtlasLabels.h"
#include "LabelGaps.h"
#include "LabelIsoSurface.h"
#include "LabelSurface.h"
#include "LabelVolume.h"
#include "RegionNames.h"
#include "SampleSources.h"

#include <algorithm>
#include <map>
#include <utility>

// The unlabelled seams inside the brain are first closed (they would show as cracks). Each
// region's surface is then where its blurred mask stops being the largest of all labels' (smooth,
// closed, and shared with its neighbours where they meet), given two of Taubin's passes (which
// keep the volume, unlike plain averaging), simplified by edge collapses to the triangle budget,
// and last taken to millimetres through the volume's affine.
namespace sample {
namespace {

constexpr std::size_t kSmoothingPasses = 2;
// The colour table leaves some regions black; on screen they would read as holes.
constexpr std::array<float, 3> kUncoloured{0.6F, 0.6F, 0.6F};

const char* const kBrainCredit =
    "Brain regions: the AAL atlas (automated anatomical labeling, 116 regions) as shipped in Debian's "
    "mricron-data package (aal.nii.gz, aal.nii.txt, aal.nii.lut). Tzourio-Mazoyer N. et al. (2002), "
    "Automated anatomical labeling of activations in SPM using a macroscopic anatomical parcellation of "
    "the MNI MRI single-subject brain, NeuroImage 15:273–289. The package's copyright file gives its files "
    "as Copyright 2006-2010 Chris Rorden under the BSD-3-clause license and names no other terms for the "
    "templates.";

using Out = platform::Result<SampleSource>;

// One pass over the volume: where each label's voxels lie.
std::map<std::uint32_t, VoxelBox> LabelBoxes(const LabelVolume& v) {
    std::map<std::uint32_t, VoxelBox> boxes;
    for (std::size_t k = 0; k < v.size[2]; ++k)
        for (std::size_t j = 0; j < v.size[1]; ++j)
            for (std::size_t i = 0; i < v.size[0]; ++i) {
                std::uint32_t label = v.at(i, j, k);
                if (label == 0) continue;
                auto [it, added] = boxes.try_emplace(label, VoxelBox{{i, j, k}, {i + 1, j + 1, k + 1}});
                if (added) continue;
                const std::array<std::size_t, 3> p{i, j, k};
                for (std::size_t a = 0; a < 3; ++a) {
                    it->second.lo[a] = std::min(it->second.lo[a], p[a]);
                    it->second.hi[a] = std::max(it->second.hi[a], p[a] + 1);
                }
            }
    return boxes;
}

// Every label in the volume must be named and every name must have voxels: a names file of
// another atlas is refused rather than mislabelling regions.
std::string CheckNamesMatch(const std::map<std::uint32_t, VoxelBox>& boxes,
                            const std::vector<RegionLabel>& names, const std::string& niiPath,
                            const std::string& namesPath) {
    std::map<std::uint32_t, std::string> named;
    for (const RegionLabel& r : names)
        named[r.label] = r.name;
    for (const auto& [label, box] : boxes)
        if (named.count(label) == 0)
            return niiPath + ": voxels carry the label " + std::to_string(label) + ", which " + namesPath +
                   " does not name";
    for (const RegionLabel& r : names)
        if (boxes.count(r.label) == 0)
            return niiPath + ": no voxel carries the label " + std::to_string(r.label) + " (" + r.name +
                   ") named in " + namesPath;
    return {};
}

SampleMesh RegionSurface(const LabelVolume& volume, const RegionLabel& region, const VoxelBox& box,
                         const ColourTable& colours, std::size_t trianglesPerRegion) {
    SampleMesh mesh = LabelIsoSurface(volume, region.label, box);
    SmoothTaubin(mesh, kSmoothingPasses);
    Simplify(mesh, trianglesPerRegion);
    ToMillimetres(mesh, volume);
    ReadableName name = ReadableRegionName(region.name);
    mesh.name = std::move(name.en);
    mesh.nameEs = std::move(name.es);
    if (region.label < colours.size() && colours[region.label] != std::array<float, 3>{0, 0, 0})
        mesh.colour = colours[region.label];
    else
        mesh.colour = kUncoloured;
    return mesh;
}

} // namespace

platform::Result<SampleSource> ReadBrainAtlas(const std::string& niiPath, const std::string& namesPath,
                                              const std::string& lutPath, std::size_t trianglesPerRegion) {
    platform::Result<std::vector<RegionLabel>> names = ReadRegionLabels(namesPath);
    if (!names) return Out::failure(names.error);
    platform::Result<ColourTable> colours = ReadColourTable(lutPath);
    if (!colours) return Out::failure(colours.error);
    platform::Result<LabelVolume> volume = ReadLabelVolume(niiPath);
    if (!volume) return Out::failure(volume.error);
    FillEnclosedGaps(volume.value, kBrainGapRadius);
    std::map<std::uint32_t, VoxelBox> boxes = LabelBoxes(volume.value);
    if (std::string why = CheckNamesMatch(boxes, names.value, niiPath, namesPath); !why.empty())
        return Out::failure(why);
    SampleSource source;
    source.title = "Brain regions";
    source.credit = kBrainCredit;
    for (const RegionLabel& region : names.value)
        source.parts.push_back(
            RegionSurface(volume.value, region, boxes.at(region.label), colours.value, trianglesPerRegion));
    return Out::success(std::move(source));
}

} // namespace sample
