#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class Player;

// The on-screen hold buttons: their press and release events (bound in the scene)
// steer the first active character the controls find.
class BotonesMovimientos : public eng::Component {
public:
    void PresinarIzq();
    void SoltarIzq();
    void PresinarDer();
    void SoltarDer();

    void update() override;

    static void declare(eng::Fields<BotonesMovimientos>& f) {
        f.method("PresinarIzq", &BotonesMovimientos::PresinarIzq)
            .method("SoltarIzq", &BotonesMovimientos::SoltarIzq)
            .method("PresinarDer", &BotonesMovimientos::PresinarDer)
            .method("SoltarDer", &BotonesMovimientos::SoltarDer);
    }

private:
    eng::Ref<Player> PlayerActivo;
};
