#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Recargable.h"

namespace eng {
class AudioSource;
class Button;
}  // namespace eng

class Player;

// The skin catalogue: which skins the player owns, which one is selected and
// which body and ability object are switched on. It shows the cards of the
// owned skins, gives each newly owned skin its one-time notice and red dot,
// keeps the choice in the preference store and a lobby model of the selected
// skin where the scene asks for one. It only reads the record's counts.
class Personajes : public eng::Component, public Recargable {
public:
    static constexpr int kSkinsConocidas = 11;  // index 0 (the default skin) to 10

    eng::Ref<Player> player;
    int Rebote = 0;

    // Copies of the record's ownership counts.
    int Bolon = 0, Marceano = 0, Playa = 0, Pollo = 0, Poke = 0, Byakugan = 0, SharingamItachi = 0, Conejo = 0,
        NinjaRojo = 0, NarutoSabio = 0;

    std::vector<eng::Ref<eng::Object>> skinPrefabs;  // one per skin: N = its length
    eng::Ref<eng::Transform> SpawnLobby;             // unset: no lobby model (a run scene)
    eng::Ref<eng::AudioSource> SonidoPersonajes;
    std::vector<eng::Ref<eng::Object>> SkinHabilidades;
    std::vector<eng::Ref<eng::Button>> SkinButton;
    std::vector<eng::Ref<eng::Object>> Panel;
    std::vector<eng::Ref<eng::Object>> PanelDescripcionHabilidad;
    std::vector<eng::Ref<eng::Object>> PuntoNotificacion;
    std::vector<eng::Ref<eng::Object>> NotificacionPanel;
    eng::Ref<eng::AudioSource> SonidoNitificacionPanel;
    bool PAnelMostrado = false;

    void CargarDatoPersonajes();
    void CompraCompletada();
    void Skins(int id);
    void ActivarHabilidad(int SkinId);
    void ActualizarRebotes();
    void DesbloquearSkins(int id);
    void PuntoNoficion(int id);

    // Whether the skin at this 0-based index is owned by the copied counts.
    bool Propia(int indice) const;
    int cantidadSkins() const { return static_cast<int>(skinPrefabs.size()); }
    int seleccionada() const { return seleccionada_; }
    const eng::Object* lobby() const { return SkinActual.tryGet(); }
    // The unlock notice on screen (-1 for none) and those waiting for it to close.
    int notificacionAbierta() const { return notificacionAbierta_; }
    // Whether one of the unlock notices is on screen now (not merely next in turn).
    bool NotificacionEnPantalla() const;
    const std::vector<int>& notificacionesEnEspera() const { return notificacionesEnEspera_; }
    bool desbloqueada(int indice) const {
        return indice >= 0 && indice < static_cast<int>(Desbloqueado.size()) && Desbloqueado[indice];
    }

    // Recargable
    void RecargarDesdeHub() override { CargarDatoPersonajes(); }
    const char* TipoRecargable() const override { return "Personajes"; }

    void awake() override;
    void start() override;
    static void declare(eng::Fields<Personajes>& f);

private:
    void InstanciarSkin(int skinId);
    void SaveSkin();
    void CargarSkin();
    void SelecionarSkin(int skinId);
    // Switches the bodies and ability objects to `id` (1-based, already checked);
    // `guardar` writes the choice.
    void Mostrar(int id, bool guardar);
    void Habilidades(int id);
    eng::Routine CerrarTiempoPanelNotificacion(float Tiempo, int SkinId);
    // Gives the spot to one unlock notice: shown and recorded at once, or once an
    // upgrade card's notice on the same spot has gone.
    void MostrarNotificacion(int id);
    void EnsenarNotificacion(int id);
    eng::Routine EsperarAvisoInferior(int id);
    static bool EsIdValido(int id, int Limite) { return id > 0 && id <= Limite; }

    eng::Ref<eng::Object> SkinActual;
    std::vector<bool> Desbloqueado;
    int seleccionada_ = 0;
    // Notices share one spot: while one shows, the next ones wait their turn, each
    // recorded only once it is seen.
    int notificacionAbierta_ = -1;
    std::vector<int> notificacionesEnEspera_;
};
