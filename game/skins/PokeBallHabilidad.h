#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class ParticleSystem;
}
class Player;

// Poke's fire ball: circles its target with a fire trail, pushes the character
// away when they collide, and goes for a point of experience when a player
// weapon touches it.
class PokeBallHabilidad : public eng::Component {
public:
    eng::Ref<eng::Transform> target;
    float Speed = 40;  // degrees per second
    eng::Vec3 Axis{0, 0, 1};
    eng::TemplateRef FuegoGiro;
    eng::Ref<eng::ParticleSystem> InstanteFuego;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTransformSet() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<PokeBallHabilidad>& f);

private:
    void Girar();
    eng::Ref<Player> player;
    std::optional<eng::Vec3> desdeCentro_;  // where the ball stands from the target
    bool colocando_ = false;
};
