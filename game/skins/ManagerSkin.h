#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Switches between two skins, spawning a copy of the chosen one.
class ManagerSkin : public eng::Component {
public:
    eng::Ref<eng::Object> Skin1, Skin2;
    eng::Ref<eng::Transform> SpawnPoint;

    void CambiarPersonajes1(int Id);
    void CambiarPersonajes2(int Id);
    static void declare(eng::Fields<ManagerSkin>& f);
};
