#pragma once
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

// The shield pickup: shows its aura and goes when the character takes it.
class Escudo : public eng::Component {
public:
    eng::TemplateRef AuraIcono;
    eng::TemplateRef DisparoPrefb;  // the burst DestruirYDisparar leaves behind

    void DestruirYDisparar();

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<Escudo>& f);
};
