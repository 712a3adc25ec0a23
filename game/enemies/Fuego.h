#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
}

// The fire: pushes the character away; the character takes its heart itself on
// entering a "Hoguera". It cannot be removed.
class Fuego : public eng::Component {
public:
    eng::Ref<eng::AudioSource> FuegoQuemando;  // the own object's
    std::vector<eng::Ref<eng::Object>> players;
    float DistanciaMax = 10;
    float DistanciaMin = 2;

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<Fuego>& f);
};
