#pragma once
// Empty components that other components look up by type on "ARRAYS" and keep a reference to,
// the empty batcher, and the empty page container.
#include "platform/scene/Component.h"

class MESHES_Script : public platform::Component {};
class TEXTURES_Script : public platform::Component {};
class ESTRUCTURES_Script : public platform::Component {};

// Its start does nothing.
class Batcher : public platform::Component {};

namespace KES {
struct PAGES_lib {};
} // namespace KES
