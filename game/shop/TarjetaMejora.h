#pragma once
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/Recargable.h"
class CargarDatosManager;
class PlayerData;

// What the upgrade cards share: the owned count that shows the card and its one-time
// unlock notice, and for the level cards the five-step ladder bought with coins. Each
// card names its own copies and operations; the behaviour is here once.
class TarjetaMejora : public eng::Component, public Recargable {
public:
    // ---- shared scene inputs ----
    eng::Ref<eng::Text> PrecioNivel;
    eng::Ref<eng::Text> N1, N2, N3, N4, N5;
    eng::Ref<eng::AudioSource> SonidoLevel;
    eng::Ref<eng::Text> TextNivel;
    eng::Ref<eng::ParticleSystem> Fuego;
    eng::Ref<eng::Object> PanelInsuficiente;
    eng::Ref<eng::AudioSource> SonidoNotificar;
    // Shown for 2 s when a level-up could not be saved (nothing is charged then).
    eng::Ref<eng::Object> PanelFalloGuardado;

    eng::Ref<CargarDatosManager> DatosManager;

    static constexpr int kNivelMaximo = 5;
    // The coins the next level costs, or none at the top (or outside the ladder).
    static std::optional<int> PrecioDe(int nivel);

    void CargarDatos();
    void ActivarPaneles();
    void ActualizarNivelText();
    void GuardarDatos();
    void NotificacionDesbloqueo();
    // Whether this card's unlock notice is on screen now.
    bool AvisoEnPantalla();

    void RecargarDesdeHub() override { CargarDatos(); }
    void start() override;

    // The card binds its level button itself; a scene binding to the card as well
    // would charge twice per press. The scene-data check rejects it.
    bool BotonAtadoEnEscena() const;

protected:
    // Where each card keeps its copies; null where the card has none.
    virtual int* CopiaCoin() { return nullptr; }
    virtual int* CopiaNivel() { return nullptr; }
    virtual int* CopiaCantidad() { return nullptr; }
    virtual eng::Ref<eng::Object>* ObjetoPanel() { return nullptr; }
    virtual eng::Ref<eng::Object>* ObjetoNotificacion() { return nullptr; }
    virtual bool* BanderaNotificado() { return nullptr; }
    virtual eng::Ref<eng::Button>* BotonNivel() { return nullptr; }
    virtual const char* ClaveNotificado() const { return nullptr; }
    virtual void Leer(const PlayerData& d) = 0;
    virtual void Escribir(PlayerData& d) const = 0;

    // A notice that found the bottom spot taken waits for it, still unrecorded.
    eng::Routine EsperarAvisoInferior();
    bool esperandoAviso_ = false;

    // The level-up and the price operation, under each card's own names.
    void SubirNivel();
    void MostrarPrecio();

    // The start does not hide the insufficient-funds panel on every card.
    virtual bool OcultaInsuficienteAlEmpezar() const { return true; }

    template <typename C>
    static void declareNotificacion(eng::Fields<C>& f) {
        f.field("SonidoNotificar", &TarjetaMejora::SonidoNotificar).method("CargarDatos", &TarjetaMejora::CargarDatos);
    }
    template <typename C>
    static void declareNiveles(eng::Fields<C>& f) {
        f.field("PrecioNivel", &TarjetaMejora::PrecioNivel)
            .field("N1", &TarjetaMejora::N1)
            .field("N2", &TarjetaMejora::N2)
            .field("N3", &TarjetaMejora::N3)
            .field("N4", &TarjetaMejora::N4)
            .field("N5", &TarjetaMejora::N5)
            .field("SonidoLevel", &TarjetaMejora::SonidoLevel)
            .field("TextNivel", &TarjetaMejora::TextNivel)
            .field("Fuego", &TarjetaMejora::Fuego)
            .field("PanelInsuficiente", &TarjetaMejora::PanelInsuficiente)
            .field("PanelFalloGuardado", &TarjetaMejora::PanelFalloGuardado);
    }

private:
    bool Guardar();
    eng::Routine PanelInsuficienteTiempo();
    eng::Routine PanelDesbloqueadoTiempo();
    eng::Routine PanelFalloTiempo();
};
