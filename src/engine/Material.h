#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/ShaderKind.h"

namespace engine {

class Texture2D;

// How a surface is drawn: a shader, a main colour that tints it, an optional texture and named float
// parameters. The lit shaders read "_Glossiness" (smoothness, 0..1) and "_Metallic" (0..1).
// Materials are shared by pointer; MeshRenderer::materials() hands out per-object copies.
class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Standard, Color color = Color::white());

    std::string name;
    std::shared_ptr<Texture2D> mainTexture;

    ShaderKind shader() const { return shader_; }
    void set_shader(ShaderKind s);
    Color color() const { return color_; }  // main colour
    void set_color(Color c);

    // Missing names read as 0.
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }
    const std::map<std::string, float>& floats() const { return floats_; }

    // A lit material named `name` with its smoothness ("_Glossiness") and metalness ("_Metallic").
    static std::shared_ptr<Material> Lit(ShaderKind shader, std::string name, Color color, float glossiness,
                                         float metallic);

    // A copy of `original` named "<name> (Instance)".
    static std::shared_ptr<Material> Instance(const Material& original);

    // Changes with every change of how the material draws; no two changes of any materials share a
    // value, so a (material, revision) pair seen again is the same look.
    std::uint64_t revision() const { return revision_; }

private:
    void Touch();

    ShaderKind shader_;
    Color color_;
    std::map<std::string, float> floats_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
