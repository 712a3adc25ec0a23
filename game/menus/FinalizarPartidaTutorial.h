#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// The tutorial level's goal: the first touch by the character records the tutorial
// level as done; every touch shows the win panel.
class FinalizarPartidaTutorial : public eng::Component {
public:
    eng::Ref<eng::Object> PanelGanadaTutorial;
    int PuntoTutorial = 0;

    void CargarDatos();
    void GuardarDatos();

    void start() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void declare(eng::Fields<FinalizarPartidaTutorial>& f);
};
