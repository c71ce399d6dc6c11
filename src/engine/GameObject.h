#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

class Component;
class Transform;
class Scene;

// A scene object: a name, an active flag, a transform, components and child objects (which it owns).
// Objects created with Create live in the active scene; templates made with CreateTemplate live in no
// scene, never run, and are copied into a scene with Instantiate.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // A new object at the root of the active scene, or under `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A template ("prefab"): kept outside any scene, shared by whoever holds it.
    static std::shared_ptr<GameObject> CreateTemplate(std::string name);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool isTemplate() const { return scene_ == nullptr; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    std::string path() const;  // "Root/Child/Grandchild"
    // The object of the loaded scenes with that path (the active scene first, then the kept objects),
    // active or not; null when there is none.
    static GameObject* FindByPath(std::string_view path);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // True when the object runs: it is in a scene and active in the hierarchy.
    bool isLive() const { return scene_ && activeInHierarchy(); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Deep copy of `original` (components and children); the copy's root goes under `parent`, or to the
    // active scene's root. The copy wakes up if it is active.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject& original, Vector3 position, const Quaternion& rotation,
                                   Transform* parent = nullptr);

    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);

    // The hierarchy edits behind Transform; not for game code.
    void Reparent(GameObject* newParent);
    int SiblingIndex() const;
    void MoveToSiblingIndex(int index);
    // Takes this object and its subtree out of its owner; the caller now owns it.
    std::unique_ptr<GameObject> Detach();
    // Moves a detached object tree into `scene` at the root.
    static GameObject* AdoptIntoScene(std::unique_ptr<GameObject> obj, Scene* scene);
    // Re-evaluates which behaviours in the subtree are live after an activity change.
    void RefreshLiveness();
    void RemoveComponent(Component* c);  // OnDisable/OnDestroy and delete, now
    void DestroyTree();  // OnDisable/OnDestroy for the whole subtree; then the owner deletes it
    void SetSceneRecursive(Scene* s);
    void AdoptChild(std::unique_ptr<GameObject> child);  // appends a detached tree as the last child
    static std::unique_ptr<GameObject> CloneForInstantiate(const GameObject& original);

private:
    std::unique_ptr<GameObject> CloneTree(class CloneMap& map) const;

    bool activeSelf_ = true;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Shorthands for what game code calls most.
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return GameObject::Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject& original, Vector3 position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    return GameObject::Instantiate(original, position, rotation, parent);
}
inline void Destroy(Object* obj, float delaySeconds = 0.0f) {
    Object::Destroy(obj, delaySeconds);
}
inline void DontDestroyOnLoad(GameObject* obj) {
    GameObject::DontDestroyOnLoad(obj);
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy())
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (auto& ch : children_)
        if (T* t = ch->GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy())
        return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (auto& ch : children_)
        for (T* t : ch->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (T* t = g->GetComponent<T>())
            return t;
    return nullptr;
}

}  // namespace engine

#include "engine/Component.h"
#include "engine/Transform.h"
