#pragma once
// Closing the unlabelled seams inside a label volume: an atlas leaves voxels of no region between
// neighbouring regions (sulci, thin walls), which show as cracks between their surfaces.
#include "LabelVolume.h"

namespace sample {

// Every unlabelled voxel inside the labelled part's closing by `radius` voxels (dilated, then
// eroded, along the three axes) takes a neighbouring label, grown in from the labelled voxels
// around it; the outline of the labelled part and every labelled voxel stay as they are.
void FillEnclosedGaps(LabelVolume& volume, int radius);

} // namespace sample
