#pragma once
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

// Keeps an effect on an object's position without taking that object's rotation.
class AireRotationFix : public eng::Component {
public:
    eng::Ref<eng::Transform> Padre;

    void lateUpdate() override;
    static void declare(eng::Fields<AireRotationFix>& f);
};
