#include "platform/gfx/Mesh.h"
