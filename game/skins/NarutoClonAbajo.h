#pragma once
#include "engine/scene/TypeRegistry.h"
#include "game/skins/ClonNaruto.h"

// The clone spawned below the sage by the clone jump; tagged "CloneAbajo" in its template.
class NarutoClonAbajo : public ClonNaruto {
public:
    NarutoClonAbajo() : ClonNaruto(1000) {}
    float VelocidadMovimiento = 20;
    static void declare(eng::Fields<NarutoClonAbajo>& f);
};
