/*
 * Registers, under the caller's scene name, a callback that creates one GameObject called
 * "Placeholder".
 */
#include "app/runner/PlaceholderScene.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace runner {

void PlaceholderScene::Register(const std::string& sceneName) {
    engine::SceneManager::Register(sceneName, [] { engine::GameObject::Create("Placeholder"); });
}

}  // namespace runner
