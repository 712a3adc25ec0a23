#pragma once
#include "engine/scene/TypeRegistry.h"
#include "game/skins/ClonNaruto.h"

// A second clone of the same kind; the rasenshuriken leaves one where it hits.
class CloneNaruto : public ClonNaruto {
public:
    CloneNaruto() : ClonNaruto(700) {}
    static void declare(eng::Fields<CloneNaruto>& f);
};
