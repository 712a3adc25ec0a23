#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class Controladordeescenas;

// The goal pillar of a level scene: touching it shows the won panel, stops game
// time and unlocks the next level; the panel's button goes back to the level world.
class FinalizarPartida : public eng::Component {
public:
    eng::Ref<eng::Object> PanelGanada;
    eng::Ref<Controladordeescenas> Niveles;  // the scene's "ControlNiveles"
    bool tocada = false;

    bool HaSidoTocada();
    void PanelBotonNivel(std::string);

    void awake() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void declare(eng::Fields<FinalizarPartida>& f) {
        f.field("PanelGanada", &FinalizarPartida::PanelGanada)
            .method("PanelBotonNivel", &FinalizarPartida::PanelBotonNivel);
    }
};
