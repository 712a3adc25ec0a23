#pragma once
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

// The star pickup: the character's touch leaves a star companion in its place.
class EstrellaVentajaMap : public RetiroDiferido {
public:
    eng::TemplateRef AuraIcono;      // optional glow around the pickup
    eng::TemplateRef EstrellaPrefab;  // the companion: EstrellaVentaja, tag "Estrella"

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<EstrellaVentajaMap>& f);
};
