/*
 * Gives each object an id and a token, and handles destruction and lookup. Weak handles share the
 * token, and the destructor clears its pointer so that they can tell the object is gone.
 * Destruction is scheduled when a runtime exists and immediate otherwise, while lookup without a
 * runtime finds nothing.
 */
#include "engine/Object.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

namespace {
int g_nextId = 1;
}

Object::Object() : Object(std::string{}) {}

Object::Object(std::string name)
    : name_(std::move(name)), id_(g_nextId++), token_(std::make_shared<ObjectToken>()) {
    token_->object = this;
}

// Delegating gives the copy its own id and token. With a shared token, destroying either object
// would clear the handles to both.
Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() {
    token_->object = nullptr;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj)
        return;
    if (Runtime* rt = Runtime::Current()) {
        rt->ScheduleDestroy(obj, delaySeconds);
    } else {
        // Without a runtime there is nothing to schedule with, so the delay is ignored.
        DestroyImmediate(obj);
    }
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj)
        return;
    Runtime::DestroyNow(obj);
}

Component* Object::FindComponent(bool (*matches)(Component*)) {
    Runtime* rt = Runtime::Current();
    if (!rt)
        return nullptr;
    for (Scene* scene : rt->scenes()) {
        if (!scene)
            continue;
        for (GameObject* go : scene->AllObjects()) {
            if (!go->activeInHierarchy())
                continue;
            for (const auto& c : go->components())
                if (matches(c.get()))
                    return c.get();
        }
    }
    return nullptr;
}

}  // namespace engine
