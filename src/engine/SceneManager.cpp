/*
 * Static front for the current Runtime, looked up afresh on each call: registrations and loads are
 * passed on to it, and without one the queries give false or null.
 */
#include "engine/SceneManager.h"

#include "engine/Debug.h"
#include "engine/Runtime.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) {
    if (Runtime* rt = Runtime::Current())
        rt->RegisterScene(name, std::move(builder));
}

bool SceneManager::HasScene(const std::string& name) {
    Runtime* rt = Runtime::Current();
    return rt && rt->HasScene(name);
}

void SceneManager::LoadScene(const std::string& name) {
    // With no operation to report to, RunSceneLoad skips the progress frames and switches the next
    // time it runs.
    if (Runtime* rt = Runtime::Current())
        rt->RequestSceneLoad(name, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // The runtime shares this operation and marks it done; for an unknown scene that happens
    // before this returns.
    if (Runtime* rt = Runtime::Current())
        rt->RequestSceneLoad(name, op);
    return op;
}

Scene* SceneManager::GetActiveScene() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->activeScene() : nullptr;
}

}  // namespace engine
