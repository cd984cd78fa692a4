// How a surface looks: a main colour ("_Color"), an optional texture, alpha blending, the
// instancing switch, and named float and colour properties (such as "_Alpha") so that see-through
// and tinted variants can be made by copying a material and changing a few values.
//
// The shading is the game's one look: vertex colour × "_Color" × texture, lit by one directional
// light plus ambient; "_Alpha" (1 when unset) multiplies the alpha.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace mobtown {

class Texture;

class Material {
public:
    Material() = default;
    explicit Material(Color color, std::string materialName = {});
    /// A copy with the same properties and texture (the texture itself is shared).
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    /// A process-wide number for a property name, cheaper to look up than the name.
    static int PropertyToID(std::string_view name);
    static const int kColorID;  ///< "_Color"
    static const int kAlphaID;  ///< "_Alpha"

    std::string name;
    Texture* mainTexture = nullptr;  ///< not owned; null draws untextured
    /// Blends by alpha and draws after the opaque objects, without writing depth.
    bool alphaBlend = false;
    /// Copies drawn with DrawMeshInstanced go in one device call per batch; off, each copy is
    /// its own call (for devices or materials that cannot instance).
    bool enableInstancing = true;
    /// Unlit surfaces (text, UI) show their colour as it is.
    bool lit = true;
    /// Lit with each face's own normal (the game's low-poly look, also for meshes whose faces
    /// share vertices); off, with the mesh's vertex normals.
    bool flatShading = true;

    Color color() const { return GetColor(kColorID); }
    void SetColor(Color c) { SetColor(kColorID, c); }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    /// The value, or `fallback` when the material has no such float.
    float GetFloat(int id, float fallback = 0.0f) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        return GetFloat(PropertyToID(name), fallback);
    }
    void SetColor(int id, Color value);
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToID(name), value); }
    /// The value, or white when the material has no such colour.
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }

    /// The alpha the surface is drawn with: "_Color".a × "_Alpha".
    float EffectiveAlpha() const { return color().a * GetFloat(kAlphaID, 1.0f); }

private:
    struct FloatProperty {
        int id;
        float value;
    };
    struct ColorProperty {
        int id;
        Color value;
    };
    std::vector<FloatProperty> floats_;
    std::vector<ColorProperty> colors_;
};

}  // namespace mobtown
