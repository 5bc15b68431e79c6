#pragma once
// What the sample atlas holds: the foot skeleton and the brain regions as compositions, with
// the credits and licences of their data.
#include "SampleComposition.h"

namespace sample {

CompositionStyle FootStyle(const SampleSource& foot);
CompositionStyle BrainStyle(const SampleSource& brain);

} // namespace sample
