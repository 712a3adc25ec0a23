/*
 * Instantiates the object that owns the SkinPrefb transform at this component's own position and
 * rotation, once per SpawnSkin call.
 */
#include "game/skins/SpawnPoint.h"

#include "engine/core/World.h"

PJ_REGISTER_COMPONENT(SpawnPoint)

void SpawnPoint::declare(eng::Fields<SpawnPoint>& f) {
    f.field("SkinPrefb", &SpawnPoint::SkinPrefb).method("SpawnSkin", &SpawnPoint::SpawnSkin);
}

void SpawnPoint::SpawnSkin() {
    world().instantiate(SkinPrefb->object(), transform().position(), transform().rotation());
}
