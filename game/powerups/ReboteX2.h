#pragma once
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

class MapaManager;

// The double-bounce pickup: shows its aura and goes when the character takes it, in a
// run scene only (elsewhere it stays and can be taken again). The character's handler
// does the effect.
class ReboteX2 : public eng::Component {
public:
    eng::TemplateRef AuraIcono;

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<ReboteX2>& f);

private:
    eng::Ref<MapaManager> infinito;
};
