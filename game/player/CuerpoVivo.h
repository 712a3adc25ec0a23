#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

// A run scene carries one character body per skin, all hidden but the live
// one: followers left unset in the scene data take the live body, by its tag.
// True once `destino` is set.
inline bool SeguirCuerpoVivo(eng::World& world, eng::Ref<eng::Transform>& destino) {
    if (destino) return true;
    eng::Object* o = world.findWithTag("Player");
    if (!o) return false;
    destino = &o->transform();
    return true;
}
