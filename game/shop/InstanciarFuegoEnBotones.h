#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class ParticleSystem;
}

// Sets a button's effect object burning: two playing copies of the object's own
// particle effect, as its children. Meant for world-space effect objects: the object
// is scaled up by a large fixed factor, which a UI rectangle would not survive.
class InstanciarFuegoEnBotones : public eng::Component {
public:
    eng::Ref<eng::ParticleSystem> PrefsFuego;
    eng::Ref<eng::ParticleSystem> PrefsFuegoAzul;

    void start() override;

    static void declare(eng::Fields<InstanciarFuegoEnBotones>& f) {
        f.field("PrefsFuego", &InstanciarFuegoEnBotones::PrefsFuego)
            .field("PrefsFuegoAzul", &InstanciarFuegoEnBotones::PrefsFuegoAzul);
    }

private:
    void Encender(eng::ParticleSystem& efecto);
    bool esCopia_ = false;  // copies spawned here, and all inside them, spawn nothing
};
