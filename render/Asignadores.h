#pragma once
// The ten per-object render-state records of a scene object, each in a file of its own. Each
// keeps a reference to the ObjDat that owns it.
#include "render/Attenuation.h"
#include "render/BackCullingDecision.h"
#include "render/ClickRecord.h"
#include "render/FinalVisibility.h"
#include "render/MaterialState.h"
#include "render/ObjectBounds.h"
#include "render/PlaneCut.h"
#include "render/ShadowDecision.h"
#include "render/SphereCut.h"
#include "render/TimelineVisibility.h"
