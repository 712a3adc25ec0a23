#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class MapaManager;

// Marks its scene as a level of the menu's level map: sets the world manager's
// map-level flag as soon as the scene's objects exist, before any first frame.
class NivelActivado : public eng::Component {
public:
    eng::Ref<MapaManager> m_MapaManager;  // found by type when left empty

    // Named as its endless twin's; here it sets the map-level flag.
    void ActivarInfinito();
    void awake() override { ActivarInfinito(); }

    static void declare(eng::Fields<NivelActivado>& f) {
        f.field("m_MapaManager", &NivelActivado::m_MapaManager)
            .method("ActivarInfinito", &NivelActivado::ActivarInfinito);
    }
};
