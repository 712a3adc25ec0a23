#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Button;
}

// Shows a lock on a button for as long as the button cannot be pressed, so a button that the
// tutorial still holds back says so instead of merely not answering.
class CandadoBoton : public eng::Component {
public:
    eng::Ref<eng::Button> Boton;
    eng::Ref<eng::Object> Candado;

    void start() override { Seguir(); }
    void update() override { Seguir(); }

    static void declare(eng::Fields<CandadoBoton>& f) {
        f.field("Boton", &CandadoBoton::Boton).field("Candado", &CandadoBoton::Candado);
    }

private:
    void Seguir();
};
