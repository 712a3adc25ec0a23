#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Spawns a copy of a skin where it stands.
class SpawnPoint : public eng::Component {
public:
    eng::Ref<eng::Transform> SkinPrefb;

    void SpawnSkin();
    static void declare(eng::Fields<SpawnPoint>& f);
};
