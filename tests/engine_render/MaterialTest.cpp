/*
 * Checks what a material answers for named values, then how renderers share materials and measure
 * their bounds. The renderer tests start a Runtime before making objects, then read the result
 * through the component that was added or copied. Sharing is tested by copying an object, painting
 * the copy and looking back at the shared materials, the template and the painted copy itself,
 * which must not pick up one another's changes.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"

namespace {

using engine::Material;
using engine::ShaderKind;

TEST(Material, NamedFloatsAndShaderDefaults) {
    Material wood(ShaderKind::WoodOuter);
    Material steel(ShaderKind::Metal);
    EXPECT_LT(wood.GetFloat("_Glossiness"), steel.GetFloat("_Glossiness"));
    EXPECT_EQ(wood.GetFloat("_Metallic"), 0.0f);
    EXPECT_EQ(steel.GetFloat("_Metallic"), 1.0f);
    // A name the shader lacks reads as 0 instead of failing, so a misspelt name gives no other
    // sign.
    EXPECT_EQ(wood.GetFloat("_NoSuchThing"), 0.0f);
    wood.SetFloat("_Glossiness", 0.7f);
    EXPECT_EQ(wood.GetFloat("_Glossiness"), 0.7f);
}

TEST(MeshRenderer, WritingMaterialsGivesTheObjectItsOwnCopies) {
    engine::Runtime rt;
    auto in = std::make_shared<Material>(ShaderKind::WoodInner);
    auto out = std::make_shared<Material>(ShaderKind::WoodOuter);
    in->name = "In";
    auto piece = engine::GameObject::CreateTemplate("Piece");
    piece->AddComponent<engine::MeshFilter>();
    auto* original = piece->AddComponent<engine::MeshRenderer>();
    original->set_sharedMaterials({in, out});

    engine::GameObject* copy = engine::Instantiate(*piece);
    auto* mr = copy->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(mr->sharedMaterials()[0], in) << "a copy starts on the shared materials";

    // This call alone swaps in the private copies: they already differ from in and out before
    // anything is written.
    auto& mats = mr->materials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_NE(mats[0], in);
    EXPECT_NE(mats[1], out);
    EXPECT_EQ(mats[0]->name, "In (Instance)");
    mats[0]->set_color({1, 0, 0, 1});
    mats[1]->SetFloat("_Metallic", 0.9f);
    // The shared materials and the template's renderer are untouched.
    EXPECT_EQ(in->color(), engine::Color::white());
    EXPECT_EQ(out->GetFloat("_Metallic"), 0.0f);
    EXPECT_EQ(original->sharedMaterials()[0], in);
    // Asking again hands out the same instances, and reading sees them.
    EXPECT_EQ(mr->materials()[0], mats[0]);
    // From here sharedMaterials() reports the instances, not the materials first assigned.
    EXPECT_EQ(mr->sharedMaterials()[0], mats[0]);
    EXPECT_EQ(mr->material(), mats[0]);

    // A copy of the painted object gets its own instances again when it is painted.
    engine::GameObject* copy2 = engine::Instantiate(*copy);
    auto* mr2 = copy2->GetComponent<engine::MeshRenderer>();
    // Painting copy2 green must leave the first copy's instance red.
    mr2->materials()[0]->set_color({0, 1, 0, 1});
    EXPECT_EQ(mats[0]->color(), (engine::Color{1, 0, 0, 1}));
}

TEST(MeshRenderer, BoundsFollowTheTransform) {
    engine::Runtime rt;
    engine::GameObject* g = engine::GameObject::Create("Box");
    g->AddComponent<engine::MeshFilter>()->mesh()->SetVertices({{-1, -1, -1}, {1, 1, 1}});
    auto* mr = g->AddComponent<engine::MeshRenderer>();
    g->transform()->localPosition = {10, 0, 0};
    g->transform()->localScale = {2, 1, 1};
    // The vertices span -1..1 on each axis, so x has extent 1 * 2 = 2 about 0 + 10 = 10.
    EXPECT_EQ(mr->bounds().center, (engine::Vector3{10, 0, 0}));
    EXPECT_EQ(mr->bounds().extents, (engine::Vector3{2, 1, 1}));
}

}  // namespace
