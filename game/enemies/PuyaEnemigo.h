#pragma once
#include <vector>

#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

namespace eng {
class AudioSource;
}

// The spikes: hurt and push the character that enters them; the player's weapons
// remove them, uncounted.
class PuyaEnemigo : public RetiroDiferido {
public:
    std::vector<eng::Ref<eng::Object>> players;
    eng::Ref<eng::AudioSource> PuyasSong;         // the own object's
    eng::Ref<eng::AudioSource> DestruirPuyaSong;  // the same source
    float DistanciaMax = 10;
    float DistanciaMin = 2;

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<PuyaEnemigo>& f);
};
