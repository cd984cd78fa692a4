// Draws a scene through a device: every enabled camera (by depth) with the scene's mesh renderers
// and the instanced batches submitted during the frame, then the screen overlay (text, UI).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace mobtown {

class Material;
class Mesh;
class RenderDevice;
class RenderTexture;
class Scene;

class Renderer {
public:
    /// Most copies one DrawMeshInstanced call may draw.
    static constexpr int kMaxInstancesPerCall = 1023;

    /// Draws the frame of `scene`: shadows (if the light casts them), each camera, the overlay.
    /// The batches and overlay submitted for the frame are used and forgotten; the device's
    /// stats are reset first, so afterwards they describe this frame.
    static void Render(Scene& scene, RenderDevice& device);

    /// Queues `count` copies (at most 1023) of a sub-mesh for this frame of the active scene,
    /// drawn by every camera without shadows. The matrices are copied; the mesh and material
    /// must live until the frame is drawn. More than 1023, a bad sub-mesh or no active scene
    /// logs an error and draws nothing (false).
    static bool DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material,
                                  const Mat4* matrices, int count);

    /// Queues a mesh for the screen overlay of this frame: `model` places it in screen pixels
    /// (origin bottom-left, z ignored), drawn after every camera without depth test or light.
    static void DrawOverlay(const Mesh& mesh, const Material& material, const Mat4& model);

    /// Reads the screen (null) or a render texture as RGBA8 rows, top row first.
    static bool ReadPixels(RenderDevice& device, RenderTexture* source, int width, int height,
                           std::vector<uint8_t>& rgba, std::string* error);
};

}  // namespace mobtown
