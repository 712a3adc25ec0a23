/*
 * Swaps which of two skin objects is active and, when the Id matches the method's own skin, spawns
 * a copy of it at the spawn point. The two methods mirror each other and keep no state between
 * calls.
 */
#include "game/skins/ManagerSkin.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

PJ_REGISTER_COMPONENT(ManagerSkin)

void ManagerSkin::declare(eng::Fields<ManagerSkin>& f) {
    f.field("Skin1", &ManagerSkin::Skin1)
        .field("Skin2", &ManagerSkin::Skin2)
        .field("SpawnPoint", &ManagerSkin::SpawnPoint)
        .method("CambiarPersonajes1", &ManagerSkin::CambiarPersonajes1)
        .method("CambiarPersonajes2", &ManagerSkin::CambiarPersonajes2);
}

void ManagerSkin::CambiarPersonajes1(int Id) {
    if (Id == 1) {
        eng::log::info("Skin1 Selecionado");
        Skin1->setActive(true);
        Skin2->setActive(false);
        world().instantiate(*Skin1, SpawnPoint->position(), SpawnPoint->rotation());
    } else {
        // A non-matching Id only swaps the active flags: CambiarPersonajes1(2) activates Skin2 and
        // spawns nothing.
        Skin1->setActive(false);
        Skin2->setActive(true);
    }
}

void ManagerSkin::CambiarPersonajes2(int Id) {
    if (Id == 2) {
        eng::log::info("Skin2 Selecionado");
        Skin1->setActive(false);
        Skin2->setActive(true);
        world().instantiate(*Skin2, SpawnPoint->position(), SpawnPoint->rotation());
    } else {
        Skin1->setActive(true);
        Skin2->setActive(false);
    }
}
