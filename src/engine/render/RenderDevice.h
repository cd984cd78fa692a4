// The drawing device behind the renderer: GL 3.3 in a window, or null (headless), which draws
// nothing and only counts. Both count the same things, so headless tests can check batching.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ScreenQuads.h"

namespace mobtown {

class Material;
class Mesh;
class RenderTexture;

/// What a device drew since the last ResetStats (the renderer resets them every frame).
struct RenderStats {
    int drawCalls = 0;          ///< device draw calls of the colour passes
    int instancedCalls = 0;     ///< of which instanced draws
    int instances = 0;          ///< copies drawn by instanced draws
    int64_t triangles = 0;      ///< triangles of the colour passes, all copies counted
    int shadowCasterCalls = 0;  ///< draw calls of the shadow pass
    int passes = 0;             ///< colour passes begun (one per camera, one for the overlay)
    int screenBatches = 0;      ///< draw calls of screen quads (the UI), also counted in drawCalls
};

/// The lighting of a colour pass.
struct LightingState {
    Vec3 direction{0, -1, 0};  ///< where the light shines to (unit)
    Color color = Color::White();
    float intensity = 0.0f;  ///< 0 without a light: ambient only
    Color ambient{0.55f, 0.55f, 0.6f, 1.0f};
    bool shadows = false;  ///< the shadow map of this frame is sampled
    float shadowStrength = 0.6f;
    Mat4 lightViewProjection;  ///< world to shadow-map clip space
};

enum class ClearMode { ColorAndDepth, DepthOnly, None };

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual const char* name() const = 0;

    /// Starts a colour pass into `target` (null: the screen), on the pixel area x, y, w, h.
    virtual void BeginPass(RenderTexture* target, int x, int y, int width, int height, ClearMode clear,
                           Color clearColor) = 0;
    /// The view of the pass's following draws; `depthTest` false for the screen overlay.
    virtual void SetView(const Mat4& view, const Mat4& projection, const LightingState& lighting,
                         bool depthTest = true) = 0;
    /// One copy of a sub-mesh at `model`.
    virtual void DrawMesh(const Mesh& mesh, int subMesh, const Material& material, const Mat4& model,
                          bool receiveShadows = true) = 0;
    /// `count` copies (1..1023) of a sub-mesh in one call; never casts or receives shadows.
    virtual void DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material,
                                   const Mat4* matrices, int count) = 0;
    /// `count` copies (1..1023) of the renderers drawn instanced, in one call; they receive the
    /// frame's shadows when `receiveShadows`, as each would alone. A device that cannot shadow
    /// instanced copies draws them as DrawMeshInstanced does.
    virtual void DrawRenderersInstanced(const Mesh& mesh, int subMesh, const Material& material,
                                        const Mat4* matrices, int count, bool receiveShadows) {
        DrawMeshInstanced(mesh, subMesh, material, matrices, count);
    }

    /// Draws screen quads over what the pass holds, one call per batch, alpha-blended, without
    /// depth, on a screen of `screenWidth` × `screenHeight` pixels. Here: counts them only (the
    /// headless device).
    virtual void DrawScreenQuads(const ScreenQuadList& list, int screenWidth, int screenHeight);

    /// The shadow pass: depth from the light of every shadow caster, before the colour passes.
    virtual void BeginShadowPass(const Mat4& lightViewProjection) = 0;
    virtual void DrawShadowCaster(const Mesh& mesh, int subMesh, const Mat4& model) = 0;
    /// `count` copies (1..1023) of a shadow caster; by default one call each.
    virtual void DrawShadowCastersInstanced(const Mesh& mesh, int subMesh, const Mat4* matrices, int count) {
        for (int i = 0; i < count; ++i) DrawShadowCaster(mesh, subMesh, matrices[i]);
    }
    virtual void EndShadowPass() = 0;

    /// Reads the pixels of the screen (null) or of a render texture as RGBA8, top row first.
    /// False, with the reason in `error`, where there are no pixels to read.
    virtual bool ReadPixels(RenderTexture* source, int x, int y, int width, int height,
                            std::vector<uint8_t>& rgba, std::string* error) = 0;
    /// Waits until the GPU has finished what was asked (benchmarks; screenshots do it themselves).
    virtual void Finish() {}

    const RenderStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

protected:
    RenderStats stats_;
};

/// The headless device: draws nothing, counts everything.
std::unique_ptr<RenderDevice> CreateNullDevice();
/// The OpenGL 3.3 core device; needs the window's GL context current (Window::CreateDevice).
std::unique_ptr<RenderDevice> CreateGlDevice();

}  // namespace mobtown
