/*
 * Builds and edits the tree of game objects, in which a parent's children_ or a scene's roots_
 * holds the owning pointer, while parent_, scene_ and transform_ are plain back pointers.
 * Structural edits move that owning pointer first, then correct the back pointers, and then call
 * RefreshLiveness where behaviours may have to start or stop. Copying runs in stages: CloneTree
 * duplicates the tree and records each original with its copy, RemapTree hands that map to the
 * copied components, and only after placement does the copy wake.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/CloneMap.h"
#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    children_.clear();
    // Popped one by one because the standard does not fix the order in which clear() destroys
    // elements.
    while (!components_.empty())
        components_.pop_back();
}

// The returned pointer does not own the object; the parent, the scene or the orphan list does. No
// liveness pass is needed under a parent, since behaviours added later are checked in
// AttachComponent.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    if (parent && parent->gameObject()) {
        GameObject* raw = obj.get();
        parent->gameObject()->AdoptChild(std::move(obj));
        return raw;
    }
    Runtime* rt = Runtime::Current();
    Scene* scene = rt ? rt->activeScene() : nullptr;
    if (!scene) {
        Debug::LogError("GameObject::Create(\"" + obj->name() + "\") with no scene loaded");
        static std::vector<std::unique_ptr<GameObject>> orphans;  // kept so the pointer stays valid
        orphans.push_back(std::move(obj));
        return orphans.back().get();
    }
    return AdoptIntoScene(std::move(obj), scene);
}

std::shared_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    return std::make_shared<GameObject>(std::move(name));
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name() : name();
}

// Rebuilds the path of each object it visits, so the cost grows with object count and depth. When
// several objects share a path, the first in scan order wins.
GameObject* GameObject::FindByPath(std::string_view path) {
    Runtime* rt = Runtime::Current();
    if (!rt)
        return nullptr;
    for (Scene* scene : rt->scenes())
        if (scene)
            for (GameObject* go : scene->AllObjects())
                if (go->path() == path)
                    return go;
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshLiveness();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    c->gameObject_ = this;
    // The back pointer and the list entry are in place before UpdateLiveness, so callbacks run
    // from there can already reach the object and find the component.
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw))
        b->UpdateLiveness();
    return raw;
}

void GameObject::RefreshLiveness() {
    // Once DestroyTree has begun, a later activity change must not wake behaviours again.
    if (destroying_)
        return;
    // Copy: a behaviour's OnEnable/Awake may add components.
    std::vector<Behaviour*> behaviours;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            behaviours.push_back(b);
    // A callback may destroy this object, so the reference is tested before each behaviour is
    // touched.
    Ref<GameObject> self(this);
    for (Behaviour* b : behaviours) {
        if (!self)
            return;
        b->UpdateLiveness();
    }
    // Taken after this object's own behaviours ran, so children they added are included; children
    // destroyed during the loop below test false and are skipped.
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : children_)
        kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k)
            k->RefreshLiveness();
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_)
        ch->SetSceneRecursive(s);
}

GameObject* GameObject::AdoptIntoScene(std::unique_ptr<GameObject> obj, Scene* scene) {
    GameObject* raw = obj.get();
    raw->parent_ = nullptr;
    scene->roots_.push_back(std::move(obj));
    // The scene must be set before the refresh, because isLive() is false while scene_ is null.
    raw->SetSceneRecursive(scene);
    raw->RefreshLiveness();
    return raw;
}

// Returns null when no list owns the object, as with a template root. scene_ keeps its old value
// throughout the subtree and no callbacks run, so whoever attaches the tree again must set the
// scene.
std::unique_ptr<GameObject> GameObject::Detach() {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) {
        list = &parent_->children_;
    } else if (scene_) {
        list = &scene_->roots_;
    }
    if (!list)
        return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end())
        return nullptr;
    // Ownership leaves the slot before the erase; erasing a filled slot would delete this object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    return owned;
}

void GameObject::Reparent(GameObject* newParent) {
    if (newParent == parent_)
        return;
    // The walk starts at newParent itself, so it also rejects making an object its own child. Such
    // a loop would leave the subtree owning itself, out of reach of any scene.
    for (GameObject* g = newParent; g; g = g->parent_)
        if (g == this) {
            Debug::LogError("cannot make '" + name() + "' a child of its own descendant");
            return;
        }
    Scene* scene = scene_;
    std::unique_ptr<GameObject> owned = Detach();
    if (!owned)
        return;  // a template root: it has no owner we can move it from
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
        SetSceneRecursive(newParent->scene_);
    } else if (scene) {
        scene->roots_.push_back(std::move(owned));
    }
    // The new ancestors may differ in activity from the old ones, so the subtree's behaviours are
    // checked again.
    RefreshLiveness();
}

// An object without an owning list reports 0, the same as a first sibling.
int GameObject::SiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list)
        return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void GameObject::MoveToSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list)
        return;
    int from = SiblingIndex();
    // Out-of-range requests go to the nearest end. The list holds at least this object, so the
    // upper bound is not below 0.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to)
        return;
    std::unique_ptr<GameObject> owned = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    // The index counts positions after the removal, so it is the final place: moving A to 2 in A B
    // C D leaves B C D, then gives B C A D.
    list->insert(list->begin() + to, std::move(owned));
}

// The transform cannot be removed, which keeps transform_ valid for the object's whole life.
void GameObject::RemoveComponent(Component* c) {
    if (!c || c == transform_)
        return;
    if (auto* b = dynamic_cast<Behaviour*>(c))
        b->RunDestroy();
    // Searched only after RunDestroy, since its callbacks could change components_ and invalidate
    // an earlier iterator.
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it != components_.end())
        components_.erase(it);
}

void GameObject::DestroyTree() {
    if (destroying_)
        return;
    // Set before any callback, so a nested or repeated call returns at once. Children are shut
    // down before this object's own components, and nothing is deleted here.
    destroying_ = true;
    for (auto& ch : children_)
        ch->DestroyTree();
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            b->RunDestroy();
}

// The copy has no scene, so it is not live while being built. The map is shared by the whole
// recursion and ends up holding every object and component of the tree.
std::unique_ptr<GameObject> GameObject::CloneTree(CloneMap& map) const {
    auto copy = std::make_unique<GameObject>(name());
    copy->activeSelf_ = activeSelf_;
    map.Add(this, copy.get());
    // The fresh copy already has its transform; copy its values and add the other components.
    copy->transform_->localPosition = transform_->localPosition;
    copy->transform_->localRotation = transform_->localRotation;
    copy->transform_->localScale = transform_->localScale;
    map.Add(transform_, copy->transform_);
    for (auto& c : components_) {
        if (c.get() == transform_)
            continue;
        std::unique_ptr<Component> cc = c->Clone();
        // Added directly rather than through AttachComponent, which would evaluate liveness before
        // the component's references are remapped.
        cc->gameObject_ = copy.get();
        map.Add(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (auto& ch : children_) {
        auto cc = ch->CloneTree(map);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

namespace {
// Needs the finished map: a component on the root may refer to a grandchild that is cloned much
// later.
void RemapTree(GameObject* g, const CloneMap& map) {
    for (auto& c : g->components())
        c->OnCloned(map);
    for (auto& ch : g->children())
        RemapTree(ch.get(), map);
}
}  // namespace

namespace {
// Copies `original` and places the copy under `parent` (or at the active scene's root); `place` sets the
// copy's transform before it wakes, so Awake already sees where it stands.
GameObject* CopyAndPlace(const GameObject& original, Transform* parent,
                         const std::function<void(Transform*)>& place) {
    Runtime* rt = Runtime::Current();
    Scene* scene = rt ? rt->activeScene() : nullptr;
    GameObject* p = parent ? parent->gameObject() : nullptr;
    // A parent is enough by itself; the active scene matters only when the copy is to become a
    // root.
    if (!p && !scene) {
        Debug::LogError("Instantiate(\"" + original.name() + "\") with no scene loaded");
        return nullptr;
    }
    std::unique_ptr<GameObject> copy = GameObject::CloneForInstantiate(original);
    GameObject* raw = copy.get();
    if (p) {
        p->AdoptChild(std::move(copy));
        // Placed after adoption, so world-space setters take the new parent into account, and
        // before the refresh that wakes the copy.
        place(raw->transform());
        raw->RefreshLiveness();
        return raw;
    }
    // A root has no parent transform to consider, so it can be placed first; AdoptIntoScene then
    // wakes it.
    place(raw->transform());
    return GameObject::AdoptIntoScene(std::move(copy), scene);
}
}  // namespace

std::unique_ptr<GameObject> GameObject::CloneForInstantiate(const GameObject& original) {
    CloneMap map;
    std::unique_ptr<GameObject> copy = original.CloneTree(map);
    copy->set_name(original.name() + "(Clone)");
    RemapTree(copy.get(), map);
    return copy;
}

// Leaves liveness alone, so a caller adopting a tree with behaviours must call RefreshLiveness
// afterwards, as CopyAndPlace does.
void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->SetSceneRecursive(scene_);
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    Vector3 worldPos = original.transform_->position();
    Quaternion worldRot = original.transform_->rotation();
    return CopyAndPlace(original, parent, [&](Transform* t) {
        // Otherwise the copied local values stand. Without rotation or scale, an original at local
        // x 1 under a parent at 10 has world x 11; copied under a parent at 5 it lands at 6, or
        // stays at 11 with the flag set.
        if (worldPositionStays && t->parent()) {
            t->set_position(worldPos);
            t->set_rotation(worldRot);
        }
    });
}

GameObject* GameObject::Instantiate(const GameObject& original, Vector3 position, const Quaternion& rotation,
                                    Transform* parent) {
    return CopyAndPlace(original, parent, [&](Transform* t) {
        t->set_position(position);
        t->set_rotation(rotation);
    });
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    Runtime* rt = Runtime::Current();
    if (!obj || !rt || !obj->scene_)
        return;
    // Only roots can be moved between scenes, so passing a child keeps its whole tree.
    GameObject* root = obj;
    while (root->parent_)
        root = root->parent_;
    if (root->scene_ == rt->persistentScene())
        return;
    std::unique_ptr<GameObject> owned = root->Detach();
    if (!owned)
        return;
    Scene* keep = rt->persistentScene();
    keep->roots_.push_back(std::move(owned));
    // No liveness refresh follows: the tree goes from one scene to another with its active flags
    // unchanged.
    root->SetSceneRecursive(keep);
}

}  // namespace engine
