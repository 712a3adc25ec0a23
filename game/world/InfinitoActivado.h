#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class MapaManager;

// Marks its scene as the endless climb: sets the world manager's endless flag
// as soon as the scene's objects exist, before any first frame.
class InfinitoActivado : public eng::Component {
public:
    eng::Ref<MapaManager> m_MapaManager;  // found by type when left empty

    void ActivarInfinito();
    void awake() override { ActivarInfinito(); }

    static void declare(eng::Fields<InfinitoActivado>& f) {
        f.field("m_MapaManager", &InfinitoActivado::m_MapaManager)
            .method("ActivarInfinito", &InfinitoActivado::ActivarInfinito);
    }
};
