#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
class Button;
class Text;
}  // namespace eng

// The menu's panel controller: which panels, buttons and icons the menu shows by the
// tutorial stage and the player's record, the post-tutorial conversation, one panel
// open at a time, and the level map's opening and closing.
class BotonPaneles : public eng::Component {
public:
    // ---- menu panels ----
    eng::Ref<eng::Object> PanelOpcion, PanelTienda, PanelHabilidades, panelskin, PanelMisiones;
    eng::Ref<eng::Object> PanelEstrella, PanelRebote, PanelCoinVentaja, PanelEscudoVentaja, PanelCorazon, PanelTurbo;

    eng::Ref<eng::Object> PanelReboteBoton;
    int VentajaRebotes = 0;
    eng::Ref<eng::Button> InfinitoJugar;

    eng::Ref<eng::AudioSource> Abrilpanel, Cerrarpanel, AbrirPanelNivel;

    int PuntoTutorialBotones = 0;
    std::vector<eng::Ref<eng::Button>> Botones;

    // ---- post-tutorial conversation ----
    eng::Ref<eng::Object> PanelConversacion;
    std::vector<eng::Ref<eng::Text>> TextEnPantalla;
    eng::Ref<eng::Button> BotonText;
    int TextActual = 0;
    eng::Ref<eng::Object> IconoAlertaTutorial;

    eng::Ref<eng::Object> PanelCalificar;
    int PartidasJugadas = 0;
    int MArceanoPlayer = 0;
    eng::Ref<eng::Object> IconoX2, IconoTutorialX2;

    // ---- level map ----
    eng::Ref<eng::Object> PanelNiveles;
    std::vector<eng::Ref<eng::Object>> OcultarPorNiveles;
    eng::Ref<eng::Button> BotonNiveles, BotonNivelesCerrar, BotonInfinito;
    std::vector<eng::Ref<eng::Object>> DescripcionPanaelesNivel;
    eng::Ref<eng::Component> mapaNivelManager;  // the scene's MapaNivelManager, found by type

    // ---- operations ----
    void CargarDatos();
    void GuardarDatos();
    void ActualizarBotonesTutorial();
    void ActivarPanelRebote();
    void PanelCerrar();
    void CargarInfitinoBoton();
    void SiguienteText();
    void TextPantalla(int Index);
    void TutorialPrimeraPartida();
    void PartidasJugadasComponente();
    void DescripcionPanelLevels();

    void PanelOpcionesAbril();
    void PanelOpcionesCerrar();
    void PanelTiendaAbril();
    void PanelTiendaCerrar();
    void PanelHabilidadesAbril();
    void PanelHabilidadesCerrar();
    void PanelSkinAbril();
    void PanelSkinCerrar();
    void PanelMisionesAbril();
    void PanelMisionCerrar();
    void PanelEstrellaVentajaAbril();
    void PanelEstrellaVentajaCerrar();
    void PanelReboteAbril();
    void PanelCoinAbril();
    void PanelEscudoAbril();
    void PanelCorazonbril();
    void PanelTurbobril();
    void PanelNivelesAbrir();
    void PanelNivelesCerrar();

    // Endless play is open once the preference says so, or from tutorial stage 2 on
    // (the stage is in the record, so a lost preference file never locks it again).
    bool InfinitoDesbloqueado() const;
    bool InfinitoPulsable() const;
    bool MapaAbierto() const;

    void start() override;
    void update() override;

    static void declare(eng::Fields<BotonPaneles>& f);

private:
    std::vector<eng::Ref<eng::Object>> Paneles() const;
    void Abrir(const eng::Ref<eng::Object>& panel);
    void Cerrar(const eng::Ref<eng::Object>& panel);
    eng::Routine ReleerInfinito();
    bool primerFrame_ = true;
};
