#pragma once

#include <string>

namespace platform {

// What one voice of the headless audio is doing, for tests and dumps.
struct HeadlessAudioVoice {
    bool exists = false;
    std::string name;
    std::string clip;  // "" for none
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool clipPlaying = false;  // the clip itself (not the one-shots) runs
    bool paused = false;       // held by Pause
    double time = 0.0;         // position in the clip, seconds
    int oneShots = 0;          // one-shots still running
};

}  // namespace platform
