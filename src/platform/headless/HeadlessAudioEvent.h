#pragma once

#include <string>

#include "engine/AudioBackend.h"

namespace platform {

// One thing the headless audio was told or did, at a moment of game time.
struct HeadlessAudioEvent {
    enum class Kind {
        CreateVoice,
        DestroyVoice,
        Clip,  // `clip` is the new clip's name ("" for none)
        Play,  // the clip starts from the beginning
        Stop,  // asked to stop (also when it was not playing)
        Pause,
        Resume,
        End,             // a non-looping clip reached its end
        OneShot,         // `clip` started once at `value` = volume scale
        OneShotEnd,      // a one-shot reached its end
        Volume,          // `value`
        Pitch,           // `value`
        Loop,            // `value` 1 or 0
        Mute,            // `value` 1 or 0
        Seek,            // `value` = seconds
        ListenerVolume,  // `value`
        GlobalPause,     // `value` 1 or 0
    };

    double time = 0.0;
    Kind kind = Kind::Play;
    engine::AudioBackend::Voice voice = 0;  // 0 for the listener's events
    std::string source;                     // the voice's name (its object's path)
    std::string clip;                       // the voice's clip, or the one-shot's
    float value = 0.0f;
    // For Play and OneShot: whether it could be heard when it started (not muted, above zero volume,
    // no global pause, listener volume above zero).
    bool audible = false;

    static const char* KindName(Kind kind);
    std::string ToString() const;  // "1.250 Play Menu/Music main" and the like
};

}  // namespace platform
