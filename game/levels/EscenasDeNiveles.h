/*
 * Handlers that each load a scene by a fixed index, 0 for PantallaPrincipal and 5 to 8 for the
 * four levels, so the order of the scene list must match these numbers.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Scene-change button handlers of the level world.
class EscenasDeNiveles : public eng::Component {
public:
    void PantallaPrincipal(std::string PantallaP);
    void nivel1();
    void nive2();
    void nive3();
    void nive4();

    static void declare(eng::Fields<EscenasDeNiveles>& f) {
        f.method("PantallaPrincipal", &EscenasDeNiveles::PantallaPrincipal)
            .method("nivel1", &EscenasDeNiveles::nivel1)
            .method("nive2", &EscenasDeNiveles::nive2)
            .method("nive3", &EscenasDeNiveles::nive3)
            .method("nive4", &EscenasDeNiveles::nive4);
    }
};
