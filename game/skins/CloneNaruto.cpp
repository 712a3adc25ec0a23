/*
 * Registers the second clone and exposes two fields it inherits from ClonNaruto.
 */
#include "game/skins/CloneNaruto.h"

PJ_REGISTER_COMPONENT(CloneNaruto)

void CloneNaruto::declare(eng::Fields<CloneNaruto>& f) {
    f.field("Fuerza", &CloneNaruto::Fuerza).field("ClonePrebs", &CloneNaruto::ClonePrebs);
}
