#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
}

// The take-off of the menu's standing character when a map level starts: a turn, then,
// 3 s later, an upward launch; the level's scene loads a second after that.
class MovimientoDeInicio : public eng::Component {
public:
    eng::Ref<eng::Transform> Player;  // when unset, the first object tagged "Player"
    float VelocidadRotacion = 7;
    float VelocidadSubida = 8;
    eng::Ref<eng::AudioSource> SonidoImpulso;

    static constexpr double kEsperaImpulso = 3;

    void RotarYSubir();
    void update() override;

    static void declare(eng::Fields<MovimientoDeInicio>& f) {
        f.field("Player", &MovimientoDeInicio::Player)
            .field("VelocidadRotacion", &MovimientoDeInicio::VelocidadRotacion)
            .field("VelocidadSubida", &MovimientoDeInicio::VelocidadSubida)
            .field("SonidoImpulso", &MovimientoDeInicio::SonidoImpulso)
            .method("RotarYSubir", &MovimientoDeInicio::RotarYSubir);
    }

private:
    eng::Routine Impulso();
};
