// Transforms in a hierarchy, and Instantiate's deep copies.
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Builds small object trees and checks what depends on their shape: world against local
// transforms, deep copies, component searches and the order in which a scene-wide search answers.
// Apart from the pure rotation check, each test first makes its own Runtime, since the objects it
// creates live in that runtime's scene. Holder is the probe component: it counts its Awake calls
// and carries one reference into its own tree and one out of it, so a copy shows which of them
// were redirected.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Holder : Behaviour {
    ENGINE_COMPONENT(Holder)
public:
    int value = 1;
    std::vector<int> list;
    Ref<GameObject> inner;    // points into its own tree
    Ref<GameObject> outside;  // points elsewhere
    int awakes = 0;
    void Awake() override { ++awakes; }
    // Both references go through the map. The one whose target was copied along switches to the
    // new object, while the other has no counterpart in the copy and keeps its target.
    void OnCloned(const CloneMap& map) override {
        map.Remap(inner);
        map.Remap(outside);
    }
};

TEST(ObjectTree, WorldAndLocalTransformsCompose) {
    Runtime rt;
    GameObject* parent = GameObject::Create("p");
    parent->transform()->localPosition = {1, 2, 3};
    parent->transform()->localRotation = Quaternion::AngleAxis(90, Vector3::up());
    parent->transform()->localScale = {2, 2, 2};
    GameObject* child = GameObject::Create("c", parent->transform());
    // Scale comes first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns to
    // (0,0,-2), and adding (1,2,3) gives (1,2,1).
    child->transform()->localPosition = {1, 0, 0};
    // Left-handed: turning +x by 90 degrees about +y gives -z.
    ExpectNear(child->transform()->position(), {1, 2, 1});
    child->transform()->set_position({0, 0, 0});
    ExpectNear(child->transform()->position(), {0, 0, 0});
    ExpectNear(parent->transform()->InverseTransformPoint({1, 2, 1}), {1, 0, 0});

    // Re-parenting keeps the world pose by default.
    GameObject* other = GameObject::Create("o");
    other->transform()->localPosition = {5, 0, 0};
    child->transform()->set_position({3, 3, 3});
    // With the new parent at (5,0,0), unturned and unscaled, the local position has to become
    // (-2,3,3) for the child to stay at (3,3,3).
    child->transform()->SetParent(other->transform());
    ExpectNear(child->transform()->position(), {3, 3, 3});
    EXPECT_EQ(child->path(), "o/c");
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST(ObjectTree, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 90, 0}, Vector3{45, 0, 300}, Vector3{0, 0, 180}}) {
        Quaternion q = Quaternion::Euler(e);
        // The angles themselves are not compared, because several Euler triples describe one
        // rotation (300 degrees equals -60). Turning the same off-axis vector with both
        // quaternions compares the rotations instead.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        Vector3 v{0.3f, -0.7f, 1.1f};
        ExpectNear(q * v, back * v, 1e-4f);
    }
}

TEST(ObjectTree, InstantiateCopiesAreIndependentAndRefsIntoTheTreeFollow) {
    Runtime rt;
    GameObject* elsewhere = GameObject::Create("elsewhere");
    std::shared_ptr<GameObject> tmpl = GameObject::CreateTemplate("tmpl");
    GameObject* part = GameObject::Create("part", tmpl->transform());
    auto* h = tmpl->AddComponent<Holder>();
    h->value = 7;
    h->list = {1, 2};
    h->inner = part;
    h->outside = elsewhere;
    EXPECT_EQ(h->awakes, 0);  // templates never run

    GameObject* copy = Instantiate(*tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "tmpl(Clone)");
    EXPECT_EQ(copy->scene(), rt.activeScene());
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    // The template's counter was still 0 when it was copied, so 1 means that Awake ran exactly
    // once on the copy.
    EXPECT_EQ(ch->awakes, 1);
    EXPECT_EQ(ch->value, 7);
    EXPECT_EQ(ch->gameObject(), copy);
    EXPECT_EQ(ch->inner.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(ch->outside.get(), elsewhere);

    ch->value = 9;
    ch->list.push_back(3);
    // Value, list and child transform are all changed on the copy, so a list or child shared with
    // the template would show up in the checks below.
    copy->transform()->GetChild(0)->localPosition = {4, 4, 4};
    EXPECT_EQ(h->value, 7);
    EXPECT_EQ(h->list.size(), 2u);
    EXPECT_EQ(part->transform()->localPosition, Vector3(0, 0, 0));
    EXPECT_EQ(h->inner.get(), part);

    GameObject* placed = Instantiate(*tmpl, Vector3{1, 2, 3}, Quaternion::identity(), copy->transform());
    ExpectNear(placed->transform()->position(), {1, 2, 3});
    EXPECT_EQ(placed->transform()->parent(), copy->transform());
}

TEST(ObjectTree, ComponentLookupsWalkTheTree) {
    Runtime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", a->transform());
    auto* hb = b->AddComponent<Holder>();
    EXPECT_EQ(root->GetComponentInChildren<Holder>(), hb);
    // The upward search starts at the object itself, so b's own Transform is found before a's.
    EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Holder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Holder>(true), hb);
    // Three are root, a and b: the starting object counts too.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
    EXPECT_EQ(root->transform()->Find("a"), a->transform());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
}

TEST(ObjectTree, FindObjectOfTypeSkipsHiddenObjectsAndLooksAtKeptOnesLast) {
    Runtime rt;
    EXPECT_EQ(Object::FindObjectOfType<Holder>(), nullptr);
    GameObject* kept = GameObject::Create("kept");
    auto* hk = kept->AddComponent<Holder>();
    DontDestroyOnLoad(kept);
    EXPECT_EQ(Object::FindObjectOfType<Holder>(), hk);
    GameObject* hidden = GameObject::Create("hidden");
    GameObject* inner = GameObject::Create("inner", hidden->transform());
    inner->AddComponent<Holder>();
    hidden->SetActive(false);
    // The Holder on "inner" is passed over although only its parent was switched off.
    EXPECT_EQ(Object::FindObjectOfType<Holder>(), hk);
    GameObject* shown = GameObject::Create("shown");
    auto* hs = shown->AddComponent<Holder>();
    EXPECT_EQ(Object::FindObjectOfType<Holder>(), hs);  // the active scene first
    EXPECT_EQ(Object::FindObjectOfType<Behaviour>(), hs);
}

}  // namespace
