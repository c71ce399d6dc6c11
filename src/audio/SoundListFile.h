#pragma once

#include <string>
#include <vector>

#include "audio/soundClass.h"

namespace audio {

class SoundManagerv2;

// The registry's content file, assets/audio/sounds.json:
//   { "otherSceneMusicLevel": 0.35,
//     "sounds": [ { "id": 0, "soundName": "click", "clip": "click", "soundVolume": 1, "pitch": 1 }, ... ],
//     "music":  [ { "id": 0, "soundName": "main", "clip": "main", "soundVolume": 0.6, "pitch": 1,
//                   "loop": true, "playOneAwake": true } ] }
// "clip" names a clip of the content folder audio/ (without ".wav"). An entry without "clip" has no
// clip; an entry whose clip cannot be loaded keeps its place without a clip (the clip loader says why
// in one log line), so its name still plays, silently.
class SoundListFile {
public:
    struct Contents {
        std::vector<soundClass> sounds;
        std::vector<soundClass> music;
        float otherSceneMusicLevel = 1.0f;
    };

    static constexpr const char* kDefaultPath = "audio/sounds.json";

    // Parses the text of a list. A damaged file or entry gets one log line; what could be read is kept
    // (a damaged file gives empty lists). Returns false when anything was wrong.
    static bool Parse(const std::string& text, const std::string& fileName, Contents& out);
    // Reads the list at `relative` in the content folders.
    static bool Read(const std::string& relative, Contents& out);

    // A new registry object at the root of the active scene, its lists filled from the list file before
    // it wakes up.
    static SoundManagerv2* CreateRegistry(const std::string& objectName = "SoundManagerv2",
                                          const std::string& relative = kDefaultPath);
    static SoundManagerv2* CreateRegistry(const std::string& objectName, const Contents& contents);
};

}  // namespace audio
