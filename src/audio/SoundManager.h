#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Scene;
}  // namespace engine

namespace audio {

// The lathe's chisel sounds. While the chisel removes wood it plays the chosen chisel's cutting loop and
// gives a medium haptic impact every 0.2 s of game time; when a piece breaks off it vibrates once and
// plays the crack. Audible things obey the registry's sound switch; the pulses obey only the haptics
// switch. One instance, kept across scene loads; a newer copy destroys the older one's object.
class SoundManager : public engine::Behaviour {
    ENGINE_COMPONENT(SoundManager)

public:
    static inline engine::Ref<SoundManager> Instance;

    engine::Ref<engine::AudioSource> knifeSounds;  // plays the cutting loop
    engine::Ref<engine::AudioSource> cuteSounds;   // plays the piece-off crack (clip set with the object)
    std::vector<std::shared_ptr<engine::AudioClip>> knifeClips;  // one cutting clip per chisel number
    bool startingKnifeSounds = false;                            // a cut is on: keeps the haptic pacing alive

    // A cut has begun with chisel number `id`: pacing first (its first impact comes at once), then the
    // chisel's loop from its start when sound is on. A number without a clip plays nothing.
    void playKnifeSounds(int id);
    // The cut has ended: the loop stops (whatever the switch) and the pacing ends at its next wake-up.
    void stopKnifeSounds();
    // A piece has broken off: one vibration, and the crack when sound is on.
    void playCuteSounds();
    // The pacing routine: a medium impact, then 0.2 s, for as long as a cut is on.
    engine::Coroutine waitHaptic();

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

    // The registry's sound switch (the stored switch when there is no registry).
    static bool SoundOn();

private:
    // The scene this service last saw running; a change means a scene was loaded.
    const engine::Scene* seenScene_ = nullptr;
    void NoteScene();
};

}  // namespace audio
