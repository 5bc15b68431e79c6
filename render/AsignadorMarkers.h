#pragma once
// Empty marker components. The label editing looks up the plane and sphere markers on a
// structure's scene object and keeps what it finds; structure objects never get any of them.
#include "platform/scene/Component.h"

class AsignadorDeBisturi : public platform::Component {};
class AsignadorDeHistologia : public platform::Component {};
class AsignadorDePlano : public platform::Component {};
class AsignadorDeViewMODE : public platform::Component {};
class Asignador_VertexSphericalBounds : public platform::Component {};
class Asignador_de_Atenuacion : public platform::Component {};
class Asignador_de_BackCulling : public platform::Component {};
class Asignador_de_ShadowCulling : public platform::Component {};
