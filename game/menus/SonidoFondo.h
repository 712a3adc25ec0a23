#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
class Button;
}  // namespace eng
class Player;

// The sound switch: its on and off buttons play or stop a list of sources; the seventh
// entry is kept for the character's own source.
class SonidoFondo : public eng::Component {
public:
    static constexpr size_t kIndiceJugador = 6;

    std::vector<eng::Ref<eng::AudioSource>> Sonidos;
    eng::Ref<eng::Button> BotonOn;
    eng::Ref<eng::Button> BotonOff;
    int SonidoPuntos = 0;

    void SonidoOn();
    void SonidoOff();
    void GuadarDatos();
    void VerificarSonido();

    void start() override;
    void update() override;
    static void declare(eng::Fields<SonidoFondo>& f);

private:
    void ActualizarBotones();
    eng::Ref<Player> player;
};
