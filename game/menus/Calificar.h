#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Button;
}
class BotonPaneles;
class CanvaPrincipal;
class Personajes;
class Player;
class Tienda;

// The rating prompt: its button opens the game's store page, and once the page was handed
// over during this visit, the claim grants the Marceano skin, once.
class Calificar : public eng::Component {
public:
    eng::Ref<eng::Object> PanelCalificar;
    int Marceano = 0;
    eng::Ref<eng::Button> ReclamarPlayer;

    void LinkPlayStore(std::string url);
    void ReclamarMarceano();
    void CargarDatos();
    void GuardarDatos();

    // The store's details page of the game, from the settings.
    static std::string DireccionDeLaTienda();
    int Toques() const { return PuntoToques; }

    void start() override;
    void update() override;

    static void declare(eng::Fields<Calificar>& f);

private:
    bool PuedeReclamar() const;

    int PuntoToques = 0;
    bool reclamado_ = false;
    eng::Ref<Tienda> tienda;
    eng::Ref<CanvaPrincipal> canvaPrincipal;
    eng::Ref<Personajes> personajes;
    eng::Ref<BotonPaneles> botonPaneles;
    eng::Ref<Player> player;
};
