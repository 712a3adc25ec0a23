#pragma once
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

// On a burst of shield pieces: the burst goes as soon as one of its particles meets an
// enemy or an enemy shot.
class EscudoCollison : public eng::Component {
public:
    void onParticleCollision(eng::Object& other) override;
    static void declare(eng::Fields<EscudoCollison>& f);
};
