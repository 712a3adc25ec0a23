#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// The strong green pillar: a character that lands on it is thrown far up.
class PilarVerde : public eng::Component {
public:
    static constexpr float kFuerza = 500;
    float fuerza = kFuerza;  // a constant of the class, not a scene field

    void onCollisionEnter(const eng::Collision& c) override;
    static void declare(eng::Fields<PilarVerde>& f);
};
