#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/AsyncOperation.h"

namespace engine {

class Scene;

// Scenes by name. A builder fills the new, active scene with its objects; a load takes effect at the end
// of the frame, destroying every object of the old scene except those kept with DontDestroyOnLoad.
// Objects made during that frame have had their Start first (so a Start can still keep its object).
//
// One load is pending at a time, and the later request wins: LoadScene or LoadSceneAsync while an
// asynchronous load is still running replaces it, and the replaced operation reports done (progress
// 1) when the scene that replaced it has loaded. A request for an unknown scene is logged and changes
// nothing (its operation is done at once).
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
};

}  // namespace engine
