#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

// Declares the copy and the kind name every concrete component needs. Put it in the class body.
#define ENGINE_COMPONENT(Class)                                   \
public:                                                           \
    std::unique_ptr<::engine::Component> Clone() const override { \
        return std::make_unique<Class>(*this);                    \
    }                                                             \
    const char* TypeName() const override {                       \
        return #Class;                                            \
    }                                                             \
                                                                  \
private:

// Something attached to a game object.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}  // the copy belongs to no object yet
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <class T>
    T* GetComponent() const;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual const char* TypeName() const = 0;

    // Adds the component's own fields to its entry in a scene dump.
    virtual void Report(nlohmann::json& entry) const;
    // After Instantiate: move references into the copied tree to the copies.
    virtual void OnCloned(const CloneMap& map);

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
}  // namespace engine
