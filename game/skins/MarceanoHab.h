#pragma once
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
}

// Marceano's ability: every landing on an ordinary pillar fires one shot from
// the muzzle point.
class MarceanoHab : public eng::Component {
public:
    eng::TemplateRef DisparosBola;
    eng::Ref<eng::Transform> PuntoDisparo;
    eng::Ref<eng::AudioSource> SonidoDisparo;

    void GenerarDisparo();
    void onCollisionEnter(const eng::Collision& c) override;
    static void declare(eng::Fields<MarceanoHab>& f);
};
