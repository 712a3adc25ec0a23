#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
class Button;
}  // namespace eng

// The first-run conversation: an opening question with a yes and a no branch, the name
// prompt, the terms and privacy panel with its two links, and the play panel that loads
// the tutorial level. A closed panel goes at once with a sound; the next one follows a
// second later with another.
class Tutorial : public eng::Component {
public:
    static constexpr double kEsperaPanel = 1;
    static constexpr double kEsperaCondiciones = 3;

    eng::Ref<eng::AudioSource> AbrirPanel, CerrarPanel;
    eng::Ref<eng::Object> PanelDeText, RespuestaSiNo1, PanelDeText2, PanelDeText3, PanelPonerNombre,
        PanelCondiciones, PanelJugar;
    eng::Ref<eng::Button> No1, No2, No3, No4, JugarTutorial, BotonT1;
    eng::Ref<eng::Button> Si1, Si2;  // bound in the scene data

    // ---- bound in the scene data ----
    void RespestaSiN1();
    void RespuestaSiN2();
    void AceptarNombre();
    void PanelDeTerminos();
    void PaginaWebTerminos(std::string url);
    void PaginaWebPolitica(std::string url);

    // ---- bound by code on the first frame ----
    void RespuestaNoN1();
    void RespuestaNoN2();
    void RespuestaNoN3();
    void PanelNombre();
    void PanelJugar1();
    void PanelJugarTutorial();

    // The maker's site followed by `ruta`, as the links hand it over.
    static std::string DireccionDelSitio(std::string_view ruta);

    void awake() override;
    void start() override;

    static void declare(eng::Fields<Tutorial>& f);

private:
    void Responder(const eng::Ref<eng::Object>& cierra, eng::Routine siguiente, const char* nombre);
    eng::Routine Mostrar(eng::Ref<eng::Object> panel, double espera, bool conSonido);
    eng::Routine TiempoPantalla1();
    eng::Routine Condiciones();
};
