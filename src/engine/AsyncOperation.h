#pragma once

namespace engine {

// The progress of a scene load started with SceneManager::LoadSceneAsync.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class Runtime;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace engine
