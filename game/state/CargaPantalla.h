/*
 * CargaEscena ignores its argument: it loads a fixed scene, then starts CargarMenu, which waits
 * 0.1 s and loads scene 1.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Button handler: back to the loading scene.
class CargaPantalla : public eng::Component {
public:
    void CargaEscena(std::string pantallaDeCarga);

    static void declare(eng::Fields<CargaPantalla>& f) { f.method("CargaEscena", &CargaPantalla::CargaEscena); }

private:
    eng::Routine CargarMenu();
};
