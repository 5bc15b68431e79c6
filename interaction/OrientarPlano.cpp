#include "interaction/OrientarPlano.h"

#include "platform/base/Log.h"

void OrientarPlano::Cortar() {
    ++Cortes;
    platform::Log::message("OrientarPlano Cortar");
}
