#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

// Plays one synthesized sound (a recipe under assets/sounds/<clip>.json).
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void play();
    void stop();
    bool isPlaying() const;

    void awake() override;
    void onDestroy() override;
    static void declare(Fields<AudioSource>& f);

private:
    int channel_ = -1;
    int64_t playStartedMicros_ = -1;
};

}  // namespace eng
