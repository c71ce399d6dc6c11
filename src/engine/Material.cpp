/*
 * Holds a material's look and gives it a new revision when a setter really changes something. The
 * setters compare first and call Touch only on a difference, so setting the same value every frame
 * keeps the revision.
 */
#include "engine/Material.h"

namespace engine {

const char* ShaderKindName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Standard:
            return "Standard";
        case ShaderKind::WoodOuter:
            return "WoodOuter";
        case ShaderKind::WoodInner:
            return "WoodInner";
        case ShaderKind::Metal:
            return "Metal";
        case ShaderKind::Unlit:
            return "Unlit";
        case ShaderKind::Sprite:
            return "Sprite";
        case ShaderKind::UI:
            return "UI";
    }
    return "Unknown";
}

void Material::Touch() {
    // One counter serves all materials: if one change takes 7, the next change to any material
    // takes 8.
    static std::uint64_t changes = 0;
    revision_ = ++changes;
}

void Material::set_shader(ShaderKind s) {
    if (s != shader_) {
        shader_ = s;
        Touch();
    }
}

void Material::set_color(Color c) {
    if (!(c == color_)) {
        color_ = c;
        Touch();
    }
}

Material::Material(ShaderKind s, Color c) : shader_(s), color_(c) {
    Touch();
    // Each shader starts from the finish its surfaces usually have.
    float gloss = 0.5f, metal = 0.0f;
    switch (s) {
        case ShaderKind::WoodOuter:
            gloss = 0.15f;
            break;
        case ShaderKind::WoodInner:
            gloss = 0.35f;
            break;
        case ShaderKind::Metal:
            gloss = 0.85f;
            metal = 1.0f;
            break;
        default:
            break;
    }
    floats_["_Glossiness"] = gloss;
    floats_["_Metallic"] = metal;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
    // try_emplace leaves an existing entry alone, so `it->second` is still the old value in the
    // comparison. A new name counts as a change even with value 0, because HasProperty now finds
    // it.
    auto [it, added] = floats_.try_emplace(property, value);
    if (added || it->second != value) {
        it->second = value;
        Touch();
    }
}

std::shared_ptr<Material> Material::Instance(const Material& original) {
    // Copying does not call Touch, so the copy shares the original's revision until its own first
    // change.
    auto copy = std::make_shared<Material>(original);
    copy->name = original.name + " (Instance)";
    return copy;
}

std::shared_ptr<Material> Material::Lit(ShaderKind shader, std::string name, Color color, float glossiness,
                                        float metallic) {
    auto m = std::make_shared<Material>(shader, color);
    m->name = std::move(name);
    // Replaces the finish the constructor chose: Metal starts at 0.85, so passing 0.6 takes a new
    // revision while passing 0.85 does not.
    m->SetFloat("_Glossiness", glossiness);
    m->SetFloat("_Metallic", metallic);
    return m;
}

}  // namespace engine
