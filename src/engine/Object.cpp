#include "engine/Object.h"

#include "engine/Runtime.h"

namespace engine {

namespace {
int g_nextId = 1;
}

Object::Object() : Object(std::string{}) {}

Object::Object(std::string name)
    : name_(std::move(name)), id_(g_nextId++), token_(std::make_shared<ObjectToken>()) {
    token_->object = this;
}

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
        DestroyImmediate(obj);
    }
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj)
        return;
    Runtime::DestroyNow(obj);
}

}  // namespace engine
