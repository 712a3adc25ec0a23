#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

// Plays one synthesized sound (a recipe under assets/sounds/<clip>.json)
// through the current backend. The recipe is rendered when the source wakes,
// so loading a scene, not playing a sound, pays for the synthesis. A source
// that is disabled, deactivated or removed stops its sound.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;  // also on each later enable, as a revived object sounds again
    bool mute = false;         // plays on silently

    // Starts the clip from its beginning, cutting the sound this source was playing.
    // Does nothing while the source is not active and enabled, or has no such clip.
    void play();
    void stop();
    bool isPlaying() const;
    // Plays the current clip once at the source's volume on a voice of its own,
    // which finishes even if the source is stopped, disabled or removed. Same
    // conditions as play(); never loops.
    void playDetached();

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    static void declare(Fields<AudioSource>& f);

private:
    const std::shared_ptr<const SoundClip>& loaded();
    float sourceVolume() const { return mute ? 0.0f : volume; }
    bool voiceLive() const;

    std::shared_ptr<const SoundClip> clip_;
    std::string loadedName_;
    bool loadTried_ = false;
    VoiceId voice_ = 0;
    uint64_t backend_ = 0;  // the backend the voice belongs to
    float sentVolume_ = 0;
};

class World;

// A one-shot sound that belongs to no object, so nothing removed can cut it.
// Sound is not placed in space here: `position` is taken for the callers'
// sake and every clip plays at full presence.
void playClipAtPoint(World& world, std::string_view soundName, Vec3 position, float volume = 1);

}  // namespace eng
