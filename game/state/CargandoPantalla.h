#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Button handler: loads a scene by build index behind a loading overlay.
class CargandoPantalla : public eng::Component {
public:
    eng::Ref<eng::Object> LoadingScreen;

    void CargandoEscenas(int NivelEscena);

    static void declare(eng::Fields<CargandoPantalla>& f) {
        f.field("LoadingScreen", &CargandoPantalla::LoadingScreen)
            .method("CargandoEscenas", &CargandoPantalla::CargandoEscenas);
    }

    float progreso() const { return progreso_; }

private:
    eng::Routine Cargar(int nivel);
    float progreso_ = 0;
};
