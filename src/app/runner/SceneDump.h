#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace runner {

// The live state of a run as JSON, for programs that check a game:
//   { "time", "frame", "activeScene", "screen": [w, h],
//     "scenes": [ { "name", "objects": [ { "path", "name", "active", "activeInHierarchy",
//                   "localPosition": [x, y, z], "components": [ { "type", ...its Report } ] } ] } ],
//     "prefs": { key: value } }
// Objects are listed in hierarchy order; the kept-across-loads objects are the "DontDestroyOnLoad" scene.
class SceneDump {
public:
    static nlohmann::json Build(const engine::Runtime& runtime, double time);
    // Writes the dump to `path` (replacing it whole); false with the reason in `error`.
    static bool Write(const engine::Runtime& runtime, double time, const std::string& path,
                      std::string& error);
};

}  // namespace runner
