#pragma once

#include <memory>
#include <string>

namespace engine {

class Component;
class Object;

// Shared between an object and every weak handle to it; cleared when the object is gone.
struct ObjectToken {
    Object* object = nullptr;
};

// Base of everything that lives in a scene: game objects and their components.
class Object {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object& other);  // a copy is a new object with the same name
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    int GetInstanceID() const { return id_; }
    const std::shared_ptr<ObjectToken>& token() const { return token_; }

    // Removes the object at the end of this frame, or after `delaySeconds` of game time.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    // Removes the object now. Not to be called on a live object while the frame loop is iterating it.
    static void DestroyImmediate(Object* obj);

    // The first component of type T on an object active in the hierarchy: the active scene's objects
    // in hierarchy order, then the kept (DontDestroyOnLoad) ones. Null when there is none.
    template <class T>
    static T* FindObjectOfType() {
        return dynamic_cast<T*>(FindComponent([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
    }

private:
    static Component* FindComponent(bool (*matches)(Component*));

    std::string name_;
    int id_;
    std::shared_ptr<ObjectToken> token_;
};

}  // namespace engine
