/*
 * Draws a scene through a RenderDevice in a fixed order: shadow pass, one colour pass per camera
 * by depth, then the overlay. Components come from the scene's RenderRegistry, where
 * DrawMeshInstanced and DrawOverlay also queue their submissions for the active scene. Render
 * reads that queue for each camera and empties it at the end, so whatever should stay visible is
 * submitted again every frame. Within a camera, opaque surfaces come before blended ones.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace mobtown {

namespace {

ClearMode ToClearMode(CameraClearFlags f) {
    switch (f) {
        case CameraClearFlags::SolidColor:
            return ClearMode::ColorAndDepth;
        case CameraClearFlags::DepthOnly:
            return ClearMode::DepthOnly;
        case CameraClearFlags::Nothing:
            return ClearMode::None;
    }
    // Reached only by a value outside the enumerators; it then clears everything.
    return ClearMode::ColorAndDepth;
}

/// False when the box lies wholly outside one side of the view volume.
bool MayBeVisible(const Bounds& b, const Mat4& viewProjection) {
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        Vec3 p{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
        const Mat4& m = viewProjection;
        // Clip coordinates are compared with w without dividing by it, so corners behind the
        // camera, where w is negative, need no special case.
        float x = m.At(0, 0) * p.x + m.At(0, 1) * p.y + m.At(0, 2) * p.z + m.At(0, 3);
        float y = m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3);
        float z = m.At(2, 0) * p.x + m.At(2, 1) * p.y + m.At(2, 2) * p.z + m.At(2, 3);
        float w = m.At(3, 0) * p.x + m.At(3, 1) * p.y + m.At(3, 2) * p.z + m.At(3, 3);
        outside[0] += x < -w;
        outside[1] += x > w;
        outside[2] += y < -w;
        outside[3] += y > w;
        outside[4] += z < -w;
        outside[5] += z > w;
    }
    // Only a box with all eight corners beyond the same side is rejected. One whose corners are
    // spread over several sides passes although it may be invisible, which costs a draw but never
    // loses an object.
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

/// Where the shadows are needed most: the point of the ground the main camera looks at.
Vec3 ShadowFocus(const Camera* camera) {
    if (!camera) return {};
    Vec3 eye = camera->transform().position(), fwd = camera->transform().forward();
    // Follows the view ray down to y = 0: from height 10 with fwd.y = -0.5 it goes 20 units. Near
    // the horizon that point would run off into the distance, so flatter views use a point 20
    // units ahead.
    if (fwd.y < -0.05f) return eye + fwd * (-eye.y / fwd.y);
    return eye + fwd * 20.0f;
}

Mat4 LightViewProjection(const Light& light, Vec3 focus) {
    Vec3 dir = light.direction();
    // A light shining almost straight up or down is parallel to the usual up vector, from which
    // LookAt could not build its axes.
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    float d = light.shadowDistance;
    // The eye stands two shadow distances back from the focus and the far plane four away, so the
    // focus is about mid-depth. With a distance of 30 the box is 60 wide, seen from 60 away, and
    // reaches to 120.
    Mat4 view = Mat4::LookAt(focus - dir * (d * 2.0f), focus, up);
    return Mat4::Ortho(-d, d, -d, d, 0.1f, d * 4.0f) * view;
}

/// Whether a sub-mesh of `r` drawn with `m` goes into the instanced groups.
bool GoesInstanced(const MeshRenderer& r, const Material& m) {
    // Blended surfaces stay out because they must be drawn in order of distance, which grouping by
    // mesh would break.
    return r.instanced && m.enableInstancing && !m.alphaBlend;
}

void DrawBlended(RenderDevice& device, const MeshRenderer& r) {
    const Mat4 model = r.transform().localToWorldMatrix();
    for (int s = 0, n = r.mesh->subMeshCount(); s < n; ++s) {
        const Material* m = r.MaterialFor(s);
        if (m && m->alphaBlend) device.DrawMesh(*r.mesh, s, *m, model, r.receiveShadows);
    }
}

/// The opaque sub-meshes of `r`: into the instanced groups, or drawn at once.
void DrawOpaque(RenderDevice& device, const MeshRenderer& r, const Mat4& model,
                InstancedRenderers& instanced) {
    for (int s = 0, n = r.mesh->subMeshCount(); s < n; ++s) {
        const Material* m = r.MaterialFor(s);
        // Blended sub-meshes are left for DrawBlended, so a renderer with both kinds is drawn
        // partly here and partly there.
        if (!m || m->alphaBlend) continue;
        if (GoesInstanced(r, *m))
            instanced.Add(*r.mesh, s, m, r.receiveShadows, model);
        else
            device.DrawMesh(*r.mesh, s, *m, model, r.receiveShadows);
    }
}

// Called twice per camera, for the opaque batches and then for the blended ones, so each batch is
// drawn in exactly one of the two.
void DrawBatches(RenderDevice& device, const RenderRegistry& reg, bool blendedPass) {
    for (const auto& b : reg.batches) {
        if (b.material->alphaBlend != blendedPass) continue;
        // Batches store an index rather than a pointer because the matrix list may move in memory
        // as more copies are submitted.
        const Mat4* first = &reg.matrices[b.first];
        if (b.material->enableInstancing) {
            device.DrawMeshInstanced(*b.mesh, b.subMesh, *b.material, first, b.count);
        } else {
            // Without instancing each copy is a draw call of its own, with shadows off as in the
            // instanced call.
            for (int i = 0; i < b.count; ++i)
                device.DrawMesh(*b.mesh, b.subMesh, *b.material, first[i], false);
        }
    }
}

// The other helpers use r.mesh without a check, so this test has to come before them.
bool Drawable(const MeshRenderer& r) {
    return r.mesh && r.mesh->vertexCount() > 0 && !r.sharedMaterials.empty();
}

bool HasBlended(const MeshRenderer& r) {
    for (const auto& m : r.sharedMaterials)
        if (m && m->alphaBlend) return true;
    return false;
}

}  // namespace

void Renderer::Render(Scene& scene, RenderDevice& device) {
    device.ResetStats();
    RenderRegistry& reg = scene.Extension<RenderRegistry>();

    LightingState lighting;
    lighting.ambient = RenderSettings::ambientLight;
    // The light enabled first lights the scene; further ones have no effect here.
    const Light* light = reg.lights.empty() ? nullptr : reg.lights.front();
    if (light) {
        lighting.direction = light->direction();
        lighting.color = light->color;
        lighting.intensity = light->intensity;
        lighting.shadowStrength = light->shadowStrength;
    }

    Camera* mainCamera = Camera::main();
    // The shadow box is placed by what the main camera looks at, so without one there are no
    // shadows. All cameras then share this one shadow map.
    if (light && light->shadows != LightShadows::None && mainCamera) {
        lighting.shadows = true;
        lighting.lightViewProjection = LightViewProjection(*light, ShadowFocus(mainCamera));
        device.BeginShadowPass(lighting.lightViewProjection);
        reg.instancedRenderers.Begin();
        for (const MeshRenderer* r : reg.renderers) {
            if (!r->castShadows || !Drawable(*r)) continue;
            const Mat4 model = r->transform().localToWorldMatrix();
            // Outside the light's box a caster would be clipped from the shadow map anyway.
            if (!MayBeVisible(r->mesh->bounds().Transformed(model), lighting.lightViewProjection)) continue;
            for (int s = 0, n = r->mesh->subMeshCount(); s < n; ++s) {
                const Material* m = r->MaterialFor(s);
                if (!m || m->alphaBlend) continue;
                // Depth needs neither a material nor the receive flag, so grouped casters pass
                // null and false.
                if (GoesInstanced(*r, *m))
                    reg.instancedRenderers.Add(*r->mesh, s, nullptr, false, model);
                else
                    device.DrawShadowCaster(*r->mesh, s, model);
            }
        }
        // The loop only collected the instanced casters; they have to be drawn before the shadow
        // pass ends.
        reg.instancedRenderers.DrawShadowCasters(device);
        device.EndShadowPass();
    }

    // By depth, cameras of equal depth in the order they were enabled. An insertion sort: the
    // cameras are few, and unlike a stable sort it needs no buffer.
    reg.cameraOrder.assign(reg.cameras.begin(), reg.cameras.end());
    // The strict comparison stops a camera behind others of equal depth: depths 1, 0, 0 become 0,
    // 0, 1 with the two zeros still in the order they were enabled.
    for (size_t i = 1; i < reg.cameraOrder.size(); ++i)
        for (size_t j = i; j > 0 && reg.cameraOrder[j]->depth < reg.cameraOrder[j - 1]->depth; --j)
            std::swap(reg.cameraOrder[j], reg.cameraOrder[j - 1]);
    for (Camera* cam : reg.cameraOrder) {
        int targetW = cam->targetTexture ? cam->targetTexture->width() : Screen::width();
        int targetH = cam->targetTexture ? cam->targetTexture->height() : Screen::height();
        // The rect's position is a fraction of the target: x = 0.5 on a 1280 pixel wide target
        // starts at pixel 640.
        int x = static_cast<int>(std::lround(cam->rect.x * targetW));
        int y = static_cast<int>(std::lround(cam->rect.y * targetH));
        device.BeginPass(cam->targetTexture, x, y, cam->pixelWidth(), cam->pixelHeight(),
                         ToClearMode(cam->clearFlags), cam->backgroundColor);
        const Mat4 view = cam->worldToCameraMatrix(), projection = cam->projectionMatrix();
        const Mat4 viewProjection = projection * view;
        device.SetView(view, projection, lighting);

        // The scratch lists are shared by all cameras, so both start empty for each one.
        reg.blended.clear();
        reg.instancedRenderers.Begin();
        const Vec3 eye = cam->transform().position();
        for (const MeshRenderer* r : reg.renderers) {
            if (!Drawable(*r)) continue;
            const Mat4 model = r->transform().localToWorldMatrix();
            const Bounds b = r->mesh->bounds().Transformed(model);
            if (!MayBeVisible(b, viewProjection)) continue;
            DrawOpaque(device, *r, model, reg.instancedRenderers);
            // Queued once per renderer, by the squared distance to its box centre. The running
            // number breaks ties, because std::sort does not keep equal items in order.
            if (HasBlended(*r))
                reg.blended.push_back({(b.center() - eye).SqrLength(), reg.blended.size(), r});
        }
        // Instanced groups are complete only after the loop, and must be drawn before any blended
        // surface so that it can blend over them.
        reg.instancedRenderers.Draw(device);
        DrawBatches(device, reg, false);
        // See-through surfaces last, farthest first, so that nearer ones blend over them.
        std::sort(reg.blended.begin(), reg.blended.end(), [](const auto& a, const auto& b) {
            return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
        });
        for (const auto& item : reg.blended) DrawBlended(device, *item.renderer);
        DrawBatches(device, reg, true);
    }

    // A screen no camera draws to would show whatever the back buffer held: black instead.
    const bool screenDrawn = std::any_of(reg.cameraOrder.begin(), reg.cameraOrder.end(),
                                         [](const Camera* c) { return c->targetTexture == nullptr; });
    if (!screenDrawn)
        device.BeginPass(nullptr, 0, 0, Screen::width(), Screen::height(), ClearMode::ColorAndDepth,
                         Color::Black());

    if (!reg.overlay.empty()) {
        const int w = Screen::width(), h = Screen::height();
        device.BeginPass(nullptr, 0, 0, w, h, ClearMode::None, Color::Clear());
        // The default intensity of 0 leaves only the ambient light, and white ambient shows
        // overlay colours unshaded.
        LightingState flat;
        flat.ambient = Color::White();
        // One unit is one pixel, with the origin in the lower left corner. Depth testing is off,
        // so later items cover earlier ones.
        device.SetView(Mat4::Identity(),
                       Mat4::Ortho(0, static_cast<float>(w), 0, static_cast<float>(h), -1, 1), flat, false);
        for (const auto& item : reg.overlay)
            for (int s = 0, n = item.mesh->subMeshCount(); s < n; ++s)
                device.DrawMesh(*item.mesh, s, *item.material, item.model, false);
    }
    reg.ClearFrame();
}

// Only queues the copies. The matrices are copied, but mesh and material are kept by address and
// must live until the frame is rendered or cleared.
bool Renderer::DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material,
                                 const Mat4* matrices, int count) {
    Scene* scene = Scene::Active();
    if (!scene) {
        Log::Error("DrawMeshInstanced of mesh '{0}': no active scene", mesh.name);
        return false;
    }
    if (count < 0 || count > kMaxInstancesPerCall) {
        Log::Error("DrawMeshInstanced of mesh '{0}': {1} copies asked, at most {2} per call", mesh.name,
                   count, kMaxInstancesPerCall);
        return false;
    }
    if (subMesh < 0 || subMesh >= mesh.subMeshCount()) {
        Log::Error("DrawMeshInstanced of mesh '{0}': no sub-mesh {1} (it has {2})", mesh.name, subMesh,
                   mesh.subMeshCount());
        return false;
    }
    // Asking for no copies succeeds without a batch; an empty one could hold a start index past
    // the end of the matrix list.
    if (count == 0) return true;
    RenderRegistry& reg = scene->Extension<RenderRegistry>();
    // The start index is taken before the matrices are appended: with 5 already queued, 3 new
    // copies take places 5 to 7.
    reg.batches.push_back({&mesh, subMesh, &material, reg.matrices.size(), count});
    reg.matrices.insert(reg.matrices.end(), matrices, matrices + count);
    return true;
}

void Renderer::DrawOverlay(const Mesh& mesh, const Material& material, const Mat4& model) {
    Scene* scene = Scene::Active();
    // Without an active scene the item is dropped silently, unlike the logged error of
    // DrawMeshInstanced.
    if (!scene) return;
    scene->Extension<RenderRegistry>().overlay.push_back({&mesh, &material, model});
}

bool Renderer::ReadPixels(RenderDevice& device, RenderTexture* source, int width, int height,
                          std::vector<uint8_t>& rgba, std::string* error) {
    // The area read starts at pixel 0, 0; success and error text come straight from the device.
    return device.ReadPixels(source, 0, 0, width, height, rgba, error);
}

}  // namespace mobtown
