/*
 * Holds the header's widget references, the copied balances they show and the state of one
 * experience subscription. RecargarDesdeHub refreshes the copies through the Recargable interface.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Recargable.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng
class Player;

// The main screen's header: balances, level, experience bar and best height.
class CanvaPrincipal : public eng::Component, public Recargable {
public:
    eng::Ref<Player> player_;
    eng::Ref<eng::Text> RecordCanva;
    float Recordmaximo = 0;
    // Copies of the saved data, replaced by CargarDatos; writing to them saves nothing.
    int ReboteCanva = 0;
    int CristalesCanva = 0;
    int CorazonesCanva = 3;
    int CoinCanva = 0;
    int PlayerNivel = 0;
    int ExperienciaObtenidaMision = 0;
    eng::Ref<eng::Slider> SliderExperienceCanva;
    int ExperienciaPorNivelMisiones = 0;
    eng::Ref<eng::Text> RebotesText, CristalesText, CoinText, CorazonText, NivelText;
    eng::Ref<eng::Object> MisionRebote, Personaje, personajes, Tutorial2;

    void CargarDatos();
    static std::string FormatoLecturaConsumible(float Consumible);
    static std::string FormatoLectura(float Altura);
    void ActualizarSlider(int experienciaActual, int experienciaMaxima);

    void RecargarDesdeHub() override { CargarDatos(); }
    const char* TipoRecargable() const override { return "CanvaPrincipal"; }

    void start() override;
    void update() override;
    void onDestroy() override;

    static void declare(eng::Fields<CanvaPrincipal>& f);

private:
    void Suscribir();
    // Kept for comparing addresses only; calls go through suscritoRef_, which tells whether the
    // player still exists.
    Player* suscrito_ = nullptr;
    eng::Ref<Player> suscritoRef_;
    // Has a meaning only while suscritoRef_ is live, as the handle to disconnect from that player.
    int suscripcion_ = 0;
};
