#pragma once
// The component beside each structure's ObjDat keeper that holds the structure's cut and
// selection settings and builds its renderer and material (filled in by the composition loader).
#include "platform/scene/Component.h"

class AsignadorDeInformacion : public platform::Component {};
