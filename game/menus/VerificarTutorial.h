#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Sends a player who has not finished the tutorial level back to the conversation.
class VerificarTutorial : public eng::Component {
public:
    int PuntoVerificarTutorial = 0;

    void CargarDatos();

    // Whether a gate may send the player on from `escena`: never from the tutorial's own
    // scenes, where stage 0 is the normal state and the load would only start them again.
    static bool PuedeDesviar(std::string_view escena);

    void awake() override;
    void start() override;

    static void declare(eng::Fields<VerificarTutorial>& f);
};
