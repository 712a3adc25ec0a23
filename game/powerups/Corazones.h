#pragma once
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

// The heart pickup: shows its aura, goes when the character takes it, and goes at once
// when it was placed overlapping a pillar.
class Corazones : public eng::Component {
public:
    eng::TemplateRef AuraIcono;

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<Corazones>& f);
};
