// The OpenGL 3.3 core drawing device. One shader gives the game's look (vertex colour × material
// colour × texture, one directional light plus ambient, an optional shadow map); instanced draws
// take their matrices from one shared per-instance buffer.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace mobtown {

namespace {

// Side of the square shadow map in texels. The texture's storage and the shadow pass's viewport
// both take it from here, so the light's clip space fills the whole map.
constexpr int kShadowMapSize = 2048;
/// Matrices the per-instance buffer holds: the copies of many instanced calls, written one after
/// the other (see UploadInstances).
constexpr size_t kInstanceRing = size_t{64} * 1024;

// GL takes a byte offset into the bound buffer in a pointer parameter.
const void* BufferOffset(size_t bytes) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): an offset passed as a pointer is GL's own convention.
    return reinterpret_cast<const void*>(bytes);
}

// aInstance is a mat4 and so takes attribute locations 4 to 7, which Prepare and UploadInstances
// set up column by column. The division by s2 matters under uneven scale: with scale (2, 1, 1) a
// normal along x gives 1 / 4 * 2 = 0.5, which is the inverse scale, where m * n alone would tilt
// slanted normals the wrong way. The length is left unnormalized here; the fragment shader
// normalizes after interpolation.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in mat4 aInstance;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform bool uInstanced;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUV;
out vec4 vShadowPos;
void main() {
    mat4 model = uInstanced ? aInstance : uModel;
    vec4 world = model * vec4(aPos, 1.0);
    // For a placement of rotation and scale, m * (n / scale^2) is the inverse-transpose normal.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-8)));
    vColor = aColor;
    vUV = aUV;
    vWorld = world.xyz;
    vShadowPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// uLightDir points from the light into the scene, hence its negation. The shadow lookup returns 1
// for a lit point and 0 for a blocked one, so with a strength of 0.6 a fully blocked point keeps
// 0.4 of the direct light, and ambient light is not dimmed. Points outside the map count as lit.
// The 0.0015 taken from the depth keeps a surface from shadowing itself through rounding.
const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec2 vUV;
in vec4 vShadowPos;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform bool uLit;
uniform bool uFlat;
uniform vec3 uEye;
uniform bool uShadowed;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
out vec4 fragColor;
void main() {
    vec4 base = vColor * uColor * texture(uTex, vUV);
    if (!uLit) { fragColor = base; return; }
    vec3 n;
    if (uFlat) {
        // The face's own normal from the screen-space change of the position: flat shading
        // whatever the mesh's vertex normals, turned towards the eye.
        n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (dot(n, uEye - vWorld) < 0.0) n = -n;
    } else {
        n = normalize(vNormal);
    }
    float direct = max(dot(n, -uLightDir), 0.0);
    float lit = 1.0;
    if (uShadowed && direct > 0.0) {
        vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
            lit = 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vec3(p.xy, p.z - 0.0015)));
    }
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * direct * lit), base.a);
}
)";

// Uses the same attribute locations for position and instance matrix as the main vertex shader, so
// a mesh's one vertex array serves both programs. Changing a location in one shader means changing
// it in the other and in Prepare.
const char* kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aInstance;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
uniform bool uInstanced;
void main() { gl_Position = uLightViewProj * (uInstanced ? aInstance : uModel) * vec4(aPos, 1.0); }
)";

// The body is empty because the shadow framebuffer has no colour attachment and the rasterizer
// writes the depth by itself. No texture is read, so a caster's transparent texels block light
// like its opaque ones.
const char* kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

// Screen quads (the UI): pixels to clip space, vertex colour × texture × the material's colour.
const char* kScreenVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A batch without any texture is drawn with the white texel bound, so the lookup multiplies by one
// and no second program is needed for plain coloured quads.
const char* kScreenFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = vColor * uTint * texture(uTex, vUV); }
)";

// The flow light (see kFlowLightShaderName): the screen look plus a slanted band of light that
// sweeps across the element, only where the element's picture is opaque.
const char* kFlowLightFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform sampler2D uFlowTex;
uniform bool uHasFlowTex;
uniform vec4 uTint;
uniform vec4 uFlowColor;
uniform vec4 uRect;        // the element in screen pixels; width 0: use uSpriteRect
uniform vec4 uSpriteRect;  // x, y offset and width, height rate of the sprite in its texture
uniform vec2 uTiling;
uniform vec2 uClipSoft;
uniform float uMoveSpeed, uWidth, uAmScale, uTime;
out vec4 fragColor;
void main() {
    vec4 base = vColor * uTint * texture(uTex, vUV);
    vec2 local;
    vec2 pixels;
    if (uRect.z > 0.0) {
        local = (gl_FragCoord.xy - uRect.xy) / uRect.zw;
        pixels = uRect.zw;
    } else {
        local = (vUV - uSpriteRect.xy) / max(uSpriteRect.zw, vec2(1e-5));
        pixels = 1.0 / max(fwidth(local), vec2(1e-5));
    }
    float halfWidth = 0.0625 * max(uWidth, 0.01);
    // The band leans: its top runs ahead of its bottom.
    float along = local.x + (local.y - 0.5) * 0.35;
    float centre = mod(uTime * uMoveSpeed, 4.0) - 2.0 * halfWidth;
    float d = along - centre;
    float band;
    if (uHasFlowTex) {
        vec2 st = vec2(d / (2.0 * halfWidth) + 0.5, local.y) * uTiling;
        band = abs(d) < halfWidth ? texture(uFlowTex, st).a : 0.0;
    } else {
        band = 1.0 - smoothstep(0.0, halfWidth, abs(d));
    }
    band += uAmScale * (1.0 - smoothstep(0.0, 6.0 * halfWidth, abs(d)));
    vec2 edge = min(local, 1.0 - local) * pixels / max(uClipSoft, vec2(1e-3));
    float soft = clamp(min(edge.x, edge.y), 0.0, 1.0);
    float light = band * soft * uFlowColor.a * base.a;
    fragColor = vec4(min(base.rgb + uFlowColor.rgb * light, vec3(1.0)), base.a);
}
)";

// Interleaved layout of the mesh vertex buffer, 36 bytes a vertex. Upload fills it and Prepare
// describes it to GL with offsetof, so a field whose type or count changes needs its
// glVertexAttribPointer call changed as well. Colours are bytes that GL scales back to 0..1.
struct Vertex {
    float pos[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};

/// Device copies remember which device made them: a copy of a closed device is made again,
/// and never deleted through a context that is gone.
struct Owner {
    // Compared in Mine. Numbers start at 1 and grow with each device built, so a copy left by an
    // earlier device cannot match a later one.
    uint64_t generation;
    // Shared with the device, which sets it to false when it is destroyed. The flag itself lives
    // on as long as some copy holds it, so a mesh that outlives the device can still ask.
    std::shared_ptr<bool> alive;
};

// Owned by the mesh's device slot, so the destructor runs when the mesh dies or the slot is
// refilled, possibly long after the device has closed. With a live device, its context has to be
// current at that moment, because the destructor calls GL directly.
struct GlMesh : DeviceResource {
    Owner owner;
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::vector<std::pair<size_t, GLsizei>> subMeshes;  // first index, index count
    ~GlMesh() override {
        if (!*owner.alive) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
    }
};

// Follows the same ownership rule as GlMesh. The framebuffer and depth buffer stay 0 until
// TargetFor is first called for the texture, and a plain texture that is just sampled does not get
// them.
struct GlTexture : DeviceResource {
    Owner owner;
    GLuint texture = 0, framebuffer = 0, depth = 0;  // the last two for render textures
    ~GlTexture() override {
        if (!*owner.alive) return;
        glDeleteTextures(1, &texture);
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (depth) glDeleteRenderbuffers(1, &depth);
    }
};

// Clamps before the conversion, since casting a float outside the byte's range is undefined.
// Rounds to nearest: 0.5 becomes 127.5 and then 128, and 1.7 becomes 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Returns the shader name even when compilation fails; the failure shows up in the log, and Link
// then reports its own error for the program built from it. The message is cut to the 1024-byte
// buffer.
GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("GL shader does not compile: {0}", log);
    }
    return s;
}

// Builds a program from two sources; the caller owns the result. A failed link is logged and the
// name is still returned, so a nonzero result does not mean that the program can draw.
GLuint Link(const char* vs, const char* fs) {
    GLuint p = glCreateProgram(), v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader that is still attached is just marked for deletion here and goes away together with
    // the program, so nothing has to remember the two names.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("GL program does not link: {0}", log);
    }
    return p;
}

class GlDevice final : public RenderDevice {
public:
    // Calls GL throughout, so a context must be current before the device is built. The objects
    // that every frame may need are made here; the screen quad programs wait for
    // PrepareScreenQuads.
    GlDevice() {
        static uint64_t generations = 0;
        self_ = {++generations, std::make_shared<bool>(true)};
        // epoxy reports the version as ten times the major plus the minor number, so 3.3 reads as
        // 33. An older context is logged and construction goes on.
        if (epoxy_gl_version() < 33) Log::Error("GL {0} found, the game needs 3.3 core", epoxy_gl_version());
        program_ = Link(kVertexShader, kFragmentShader);
        shadowProgram_ = Link(kShadowVertexShader, kShadowFragmentShader);
        auto at = [this](const char* n) { return glGetUniformLocation(program_, n); };
        // Filled by position: the order of the names must match the order of the fields in
        // Uniforms. Swapping two of them still compiles and sends values to the wrong uniform.
        u_ = {at("uViewProj"),       at("uModel"),    at("uInstanced"),  at("uLightViewProj"),
              at("uColor"),          at("uTex"),      at("uShadowMap"),  at("uLit"),
              at("uShadowed"),       at("uLightDir"), at("uLightColor"), at("uAmbient"),
              at("uShadowStrength"), at("uFlat"),     at("uEye")};
        shadowViewProj_ = glGetUniformLocation(shadowProgram_, "uLightViewProj");
        shadowModel_ = glGetUniformLocation(shadowProgram_, "uModel");
        shadowInstanced_ = glGetUniformLocation(shadowProgram_, "uInstanced");

        glGenBuffers(1, &instances_);
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        // Reserves the storage without filling it. UploadInstances later writes ranges into it and
        // relies on this full size being there.
        glBufferData(GL_ARRAY_BUFFER, sizeof(Mat4) * kInstanceRing, nullptr, GL_STREAM_DRAW);

        // A single white texel stands in wherever a material or batch has no texture, so the
        // shaders can sample unconditionally and multiply by one.
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        const uint8_t px[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenTextures(1, &shadowMap_);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // The map has one level, and GL's default minifying filter expects mipmaps, which would
        // leave the texture incomplete. Linear filtering together with the compare mode below lets
        // the driver blend neighbouring comparison results, which softens shadow edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Needed for the sampler2DShadow in the main shader: a lookup returns the result of
        // "reference depth <= stored depth" instead of the depth itself, so 1 means that nothing
        // nearer to the light was drawn.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
        // The framebuffer has depth and no colour. Without turning the draw and read buffers off,
        // GL 3.3 would treat the missing colour attachment as incomplete. The setting belongs to
        // this framebuffer and leaves the others alone.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

        // Sampler uniforms keep their value in the program, so setting them once is enough, but
        // glUniform writes to the current program and so needs it selected first. Material
        // textures use unit 0 and the shadow map unit 1; two samplers of different types on the
        // same unit would make draws fail.
        glUseProgram(program_);
        glUniform1i(u_.tex, 0);
        glUniform1i(u_.shadowMap, 1);
    }

    // The context must still be current. The meshes and textures drawn by this device are not
    // visited: clearing the shared flag at the end tells their copies to skip their own GL calls
    // when they are destroyed later.
    ~GlDevice() override {
        // PrepareScreenQuads makes both screen programs and the buffers together, so this one test
        // covers all of them.
        if (screen_.program) {
            glDeleteProgram(screen_.program);
            glDeleteProgram(flow_.program);
            glDeleteVertexArrays(1, &screen_.vao);
            glDeleteBuffers(1, &screen_.vbo);
            glDeleteBuffers(1, &screen_.ebo);
        }
        glDeleteProgram(program_);
        glDeleteProgram(shadowProgram_);
        glDeleteBuffers(1, &instances_);
        glDeleteTextures(1, &white_);
        glDeleteTextures(1, &shadowMap_);
        glDeleteFramebuffers(1, &shadowFbo_);
        *self_.alive = false;
    }

    const char* name() const override { return "gl"; }

    // Starts drawing into a render texture, or into the window when target is null. The rectangle
    // is in GL's pixels, counted from the bottom left. Call it after EndShadowPass and before
    // SetView, since the shadow pass leaves its own viewport behind and turns the scissor off.
    void BeginPass(RenderTexture* target, int x, int y, int width, int height, ClearMode clear,
                   Color clearColor) override {
        ++stats_.passes;
        // TargetFor is an argument and therefore runs before the bind. That order matters because
        // it unbinds the framebuffer after creating one.
        glBindFramebuffer(GL_FRAMEBUFFER, target ? TargetFor(*target).framebuffer : 0);
        glViewport(x, y, width, height);
        glScissor(x, y, width, height);
        // glClear ignores the viewport but obeys the scissor. Without it, clearing for a pass that
        // covers part of the target would wipe the rest too.
        glEnable(GL_SCISSOR_TEST);
        // glClear also obeys the depth mask, which blended materials and screen quads leave off.
        // Without this line the depth clear below could do nothing.
        glDepthMask(GL_TRUE);
        GLbitfield bits = 0;
        if (clear == ClearMode::ColorAndDepth) {
            glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
            bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        } else if (clear == ClearMode::DepthOnly) {
            bits = GL_DEPTH_BUFFER_BIT;
        }
        if (bits) glClear(bits);
    }

    // Selects the main program and loads what stays the same for all draws of one view. DrawMesh
    // and the instanced draws set uniforms without selecting a program, so this must come first,
    // above all after a shadow pass, which leaves its own program current.
    void SetView(const Mat4& view, const Mat4& projection, const LightingState& l, bool depthTest) override {
        glUseProgram(program_);
        Mat4 vp = projection * view;
        glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, vp.m);
        glUniformMatrix4fv(u_.lightViewProj, 1, GL_FALSE, l.lightViewProjection.m);
        glUniform3f(u_.lightDir, l.direction.x, l.direction.y, l.direction.z);
        glUniform3f(u_.lightColor, l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity);
        glUniform3f(u_.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
        glUniform1f(u_.shadowStrength, l.shadowStrength);
        // The inverse of the view matrix takes camera space to the world, so its last column is
        // the camera's position. The flat shading branch uses it to turn face normals towards the
        // viewer.
        Mat4 cameraToWorld = view.Inverse();
        glUniform3f(u_.eye, cameraToWorld.At(0, 3), cameraToWorld.At(1, 3), cameraToWorld.At(2, 3));
        // Kept on the CPU side because each draw decides again: ApplyMaterial combines it with the
        // draw's own receiveShadows.
        shadowsOn_ = l.shadows;
        // The shadow map is bound again for every view because UseFlowLight puts its band texture
        // on unit 1. Unit 0 is made active afterwards, as the rest of the device binds without
        // choosing a unit.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glActiveTexture(GL_TEXTURE0);
        // No texture has the name 0, so the next ApplyMaterial is sure to bind its own instead of
        // trusting an older binding.
        boundTexture_ = 0;
        if (depthTest) {
            glEnable(GL_DEPTH_TEST);
            // Equal depth passes, so a surface drawn a second time at exactly the same place still
            // shows.
            glDepthFunc(GL_LEQUAL);
            // The view flips z (the world's forward is +z, GL looks down -z), which mirrors the
            // winding: outward faces reach the screen clockwise.
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(GL_CW);
        } else {
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
        }
    }

    // Draws one sub-mesh with the main program. Prepare comes first because it uploads stale data
    // and leaves the mesh's vertex array bound, which the draw call reads from.
    void DrawMesh(const Mesh& mesh, int subMesh, const Material& material, const Mat4& model,
                  bool receiveShadows) override {
        GlMesh* gm = Prepare(mesh, subMesh);
        if (!gm) return;
        ApplyMaterial(material, receiveShadows);
        glUniform1i(u_.instanced, 0);
        glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.m);
        const auto& [first, count] = gm->subMeshes[static_cast<size_t>(subMesh)];
        // The offset is in bytes while first counts indices: a sub-mesh that starts at index 6
        // begins at byte 24.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, BufferOffset(first * sizeof(uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += count / 3;
    }

    // Passes false for receiveShadows, so copies drawn through this call are lit without a shadow
    // lookup even when the view has shadows.
    void DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material, const Mat4* matrices,
                           int count) override {
        DrawRenderersInstanced(mesh, subMesh, material, matrices, count, false);
    }

    void DrawRenderersInstanced(const Mesh& mesh, int subMesh, const Material& material, const Mat4* matrices,
                                int count, bool receiveShadows) override {
        // Copies beyond the limit are dropped, not drawn in a second call, so splitting longer
        // lists is up to the caller.
        count = std::min(count, Renderer::kMaxInstancesPerCall);
        GlMesh* gm = Prepare(mesh, subMesh);
        // A negative count must stop here: UploadInstances casts it to size_t, where it would
        // become a huge number.
        if (!gm || count <= 0) return;
        ApplyMaterial(material, receiveShadows);
        // Has to follow Prepare, because it changes attribute pointers in whichever vertex array
        // is bound.
        UploadInstances(matrices, count);
        glUniform1i(u_.instanced, 1);
        const auto& [first, indexCount] = gm->subMeshes[static_cast<size_t>(subMesh)];
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                                BufferOffset(first * sizeof(uint32_t)), count);
        ++stats_.drawCalls;
        ++stats_.instancedCalls;
        stats_.instances += count;
        // Widened before multiplying, since triangles times copies can pass the range of an int.
        stats_.triangles += static_cast<int64_t>(indexCount / 3) * count;
    }

    // Draws the batches in list order with the depth test off, so later ones cover earlier ones.
    // Positions and clip rectangles are pixels with the origin at the bottom left. It leaves
    // blending on and depth writes off; BeginPass, SetView and ApplyMaterial set the states that
    // they depend on again.
    void DrawScreenQuads(const ScreenQuadList& list, int screenWidth, int screenHeight) override {
        if (list.batchCount == 0 || list.vertexCount == 0) return;
        PrepareScreenQuads();
        glUseProgram(screen_.program);
        glUniform2f(screen_.screen, float(screenWidth), float(screenHeight));
        glBindVertexArray(screen_.vao);
        // Orphaned and filled whole each frame: the driver need not wait for last frame's draws.
        glBindBuffer(GL_ARRAY_BUFFER, screen_.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertexCount * sizeof(ScreenVertex)), list.vertices,
                     GL_STREAM_DRAW);
        // No bind is needed for the index buffer: it belongs to the vertex array bound above, so
        // this fills screen_.ebo.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indexCount * sizeof(uint32_t)), list.indices,
                     GL_STREAM_DRAW);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Alpha gets its own factors so that the target's coverage stays right. A half-transparent
        // quad over an opaque pixel gives 0.5 + 1 * 0.5 = 1; using the source alpha for both would
        // give 0.25 + 0.5 = 0.75 and leave a see-through spot in a render texture.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_SCISSOR_TEST);
        glActiveTexture(GL_TEXTURE0);
        boundTexture_ = 0;
        bool inFlowLight = false;
        for (size_t i = 0; i < list.batchCount; ++i) {
            const ScreenBatch& b = list.batches[i];
            // A clip rectangle with a negative size is clamped to zero and hides the batch. GL
            // would reject the negative size and keep the previous batch's scissor. The unclipped
            // case resets the scissor for the same reason, as it carries over between batches.
            if (b.clipped)
                glScissor(b.clip[0], b.clip[1], std::max(0, b.clip[2]), std::max(0, b.clip[3]));
            else
                glScissor(0, 0, screenWidth, screenHeight);
            const Texture* texture = b.texture;
            Color tint = Color::White();
            const bool flowLight = b.material && b.material->name == kFlowLightShaderName;
            if (b.material) {
                tint = b.material->color();
                tint.a = b.material->EffectiveAlpha();
                // A flow light's texture is its band's; the batch's own is the element's picture.
                if (!texture && !flowLight) texture = b.material->mainTexture;
            }
            // Covers just the way back to the plain program, because UseFlowLight selects its own.
            // The plain program still holds the screen size set before the loop.
            if (flowLight != inFlowLight) {
                if (!flowLight) glUseProgram(screen_.program);
                inFlowLight = flowLight;
            }
            if (flowLight) {
                UseFlowLight(*b.material, screenWidth, screenHeight);
                glUniform4f(flow_.tint, tint.r, tint.g, tint.b, tint.a);
            } else {
                glUniform4f(screen_.tint, tint.r, tint.g, tint.b, tint.a);
            }
            // An upload inside TextureFor binds the texture as a side effect, and UseFlowLight may
            // have left another name in boundTexture_. Binding and recording it here without a
            // comparison makes both right again.
            GLuint tex = texture ? TextureFor(*texture).texture : white_;
            glBindTexture(GL_TEXTURE_2D, tex);
            boundTexture_ = tex;
            glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                           BufferOffset(b.firstIndex * sizeof(uint32_t)));
            ++stats_.drawCalls;
            ++stats_.screenBatches;
            stats_.triangles += b.indexCount / 3;
        }
        glScissor(0, 0, screenWidth, screenHeight);
        // Unbinding keeps a later index buffer bind from changing the screen quads' vertex array.
        // The main program is put back so that uniforms set by a following DrawMesh reach it.
        glBindVertexArray(0);
        glUseProgram(program_);
    }

    // Sets every state that the casters rely on, since the passes before may have left blending on
    // or depth writes off. The scissor is turned off because a pass rectangle would crop the map.
    // Between this call and EndShadowPass, draw with the shadow caster methods: the main program's
    // uniforms do not fit the one selected here.
    void BeginShadowPass(const Mat4& lightViewProjection) override {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // Both sides of a face cast, so open or single-sided meshes block light whichever way they
        // face.
        glDisable(GL_CULL_FACE);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Pushes the stored depths away from the light, more so on slopes. Together with the small
        // offset in the fragment shader this keeps lit surfaces free of self-shadow stripes.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        glUseProgram(shadowProgram_);
        glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, lightViewProjection.m);
    }

    // Takes no material, as just the depth is written. These calls are counted in
    // shadowCasterCalls and add nothing to drawCalls or triangles.
    void DrawShadowCaster(const Mesh& mesh, int subMesh, const Mat4& model) override {
        GlMesh* gm = Prepare(mesh, subMesh);
        if (!gm) return;
        glUniform1i(shadowInstanced_, 0);
        glUniformMatrix4fv(shadowModel_, 1, GL_FALSE, model.m);
        const auto& [first, count] = gm->subMeshes[static_cast<size_t>(subMesh)];
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, BufferOffset(first * sizeof(uint32_t)));
        ++stats_.shadowCasterCalls;
    }

    // Shares the per-instance buffer and its write position with the main instanced draws, so
    // shadow and colour passes use up the same space. The count is limited in the same way.
    void DrawShadowCastersInstanced(const Mesh& mesh, int subMesh, const Mat4* matrices, int count) override {
        count = std::min(count, Renderer::kMaxInstancesPerCall);
        GlMesh* gm = Prepare(mesh, subMesh);
        if (!gm || count <= 0) return;
        UploadInstances(matrices, count);
        glUniform1i(shadowInstanced_, 1);
        const auto& [first, indexCount] = gm->subMeshes[static_cast<size_t>(subMesh)];
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                                BufferOffset(first * sizeof(uint32_t)), count);
        ++stats_.shadowCasterCalls;
    }

    // Restores the polygon offset and the window's framebuffer, and nothing else. The viewport is
    // still the shadow map's and the shadow program is still current, so BeginPass and SetView
    // have to follow before normal drawing.
    void EndShadowPass() override {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Reads a rectangle as RGBA bytes, top row first, from a render texture or, with a null
    // source, from the window's back buffer. The x and y are still counted from the bottom left.
    // An empty area fails before rgba is touched; a GL error returns false with rgba already
    // resized. The error pointer may be null.
    bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<uint8_t>& rgba,
                    std::string* error) override {
        if (width <= 0 || height <= 0) {
            if (error) *error = "nothing to read: the area is empty";
            return false;
        }
        // An earlier call's error is not this read's (bounded: a lost context reports forever).
        for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source ? TargetFor(*source).framebuffer : 0);
        if (!source) glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        rgba.resize(static_cast<size_t>(width) * height * 4);
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        if (GLenum e = glGetError(); e != GL_NO_ERROR) {
            if (error) *error = "reading the pixels back failed with GL error " + std::to_string(e);
            return false;
        }
        // GL reads the bottom row first; images keep the top row first.
        const size_t row = static_cast<size_t>(width) * 4;
        std::vector<uint8_t> line(row);
        // Swaps rows from both ends towards the middle. With height 5 it swaps rows 0 and 4, then
        // 1 and 3, and row 2 stays where it is; a single row needs no swap.
        for (int r = 0; r < height / 2; ++r) {
            uint8_t* a = &rgba[r * row];
            uint8_t* b = &rgba[(height - 1 - r) * row];
            std::memcpy(line.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, line.data(), row);
        }
        return true;
    }

    // Blocks until GL has carried out everything issued so far, so it costs a full wait.
    void Finish() override { glFinish(); }

private:
    // The constructor fills this by position, so a new field belongs at the same place in both
    // lists.
    struct Uniforms {
        GLint viewProj, model, instanced, lightViewProj, color, tex, shadowMap, lit, shadowed, lightDir,
            lightColor, ambient, shadowStrength, flat, eye;
    };

    // Returns the slot's copy if it is of type T and was made by this device, else null. An empty
    // slot gives null too, since dynamic_cast passes null through. Callers answer null by putting
    // a new copy in the slot, which destroys the old one; its alive flag then decides whether GL
    // is called.
    template <typename T>
    T* Mine(const DeviceSlot& slot) const {
        auto* r = dynamic_cast<T*>(slot.Get());
        return r && r->owner.generation == self_.generation ? r : nullptr;
    }

    /// Writes the copies of one instanced call after those of the calls before it and points the
    /// bound mesh's per-instance attributes at them. Writing into a part of the buffer that no
    /// queued draw reads needs no wait, where rewriting the same part every call would make a
    /// deferring driver (llvmpipe) finish every earlier draw first; a full buffer is orphaned.
    void UploadInstances(const Mat4* matrices, int count) {
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        // With 65500 matrices used, 100 more would reach 65600, past the 65536 that fit, so the
        // buffer gets fresh storage and writing restarts at 0. With 65436 used, the 100 fit
        // exactly. A single call must not exceed the whole ring, so kMaxInstancesPerCall has to
        // stay at or below kInstanceRing.
        if (instancesUsed_ + static_cast<size_t>(count) > kInstanceRing) {
            glBufferData(GL_ARRAY_BUFFER, sizeof(Mat4) * kInstanceRing, nullptr, GL_STREAM_DRAW);
            instancesUsed_ = 0;
        }
        const size_t offset = instancesUsed_ * sizeof(Mat4),
                     bytes = sizeof(Mat4) * static_cast<size_t>(count);
        // Unsynchronized mapping means that GL does not check whether the range is in use. It
        // holds because instancesUsed_ just grows between orphanings, so no range is written twice
        // in the same storage.
        void* target =
            glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                             GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
        if (target) {
            std::memcpy(target, matrices, bytes);
            glUnmapBuffer(GL_ARRAY_BUFFER);
        } else {
            // Mapping may fail and return null; this path copies the same bytes to the same offset
            // through GL.
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                            matrices);
        }
        instancesUsed_ += static_cast<size_t>(count);
        // GL 3.3 draw calls cannot start at a later instance, so the attributes are moved to the
        // offset instead. Each of the four columns is a vec4 of its own, at 0, 16, 32 and 48 bytes
        // into a matrix.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  BufferOffset(offset + sizeof(float) * 4 * c));
    }

    /// The device copy of a mesh, made or refreshed as needed; null when there is nothing to draw.
    GlMesh* Prepare(const Mesh& mesh, int subMesh) {
        // Callers index gm->subMeshes with subMesh straight after a non-null result, so the range
        // check here is what keeps that access valid.
        if (mesh.vertexCount() == 0 || subMesh < 0 || subMesh >= mesh.subMeshCount()) return nullptr;
        GlMesh* gm = Mine<GlMesh>(mesh.deviceSlot());
        if (!gm) {
            auto made = std::make_unique<GlMesh>();
            made->owner = self_;
            made->uploadedVersion = 0;
            gm = made.get();
            glGenVertexArrays(1, &gm->vao);
            glGenBuffers(1, &gm->vbo);
            glGenBuffers(1, &gm->ebo);
            glBindVertexArray(gm->vao);
            glBindBuffer(GL_ARRAY_BUFFER, gm->vbo);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  BufferOffset(offsetof(Vertex, pos)));
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  BufferOffset(offsetof(Vertex, normal)));
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                  BufferOffset(offsetof(Vertex, color)));
            glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  BufferOffset(offsetof(Vertex, uv)));
            for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
            glBindBuffer(GL_ARRAY_BUFFER, instances_);
            // The instance attributes stay enabled for plain draws too, where the shader ignores
            // their value. They therefore need a valid buffer to point at from the start. The
            // divisor of 1 advances them once a copy instead of once a vertex.
            for (GLuint c = 0; c < 4; ++c) {
                glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                      BufferOffset(sizeof(float) * 4 * c));
                glVertexAttribDivisor(4 + c, 1);
                glEnableVertexAttribArray(4 + c);
            }
            // The vertex array remembers its index buffer, so binding it once here is enough for
            // all later draws of the mesh.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm->ebo);
            // The slot takes ownership, and gm stays valid because the object itself does not
            // move. It dies when the slot is refilled or reset.
            mesh.deviceSlot().Set(std::move(made));
        } else {
            glBindVertexArray(gm->vao);
        }
        // A new copy starts at version 0, so the first upload depends on the mesh reporting a
        // version other than 0. The vertex array is bound on both paths above, which Upload needs.
        if (gm->uploadedVersion != mesh.version()) Upload(mesh, *gm);
        return gm;
    }

    // Rebuilds the whole vertex and index data from the mesh. The mesh's vertex array must be
    // bound, because the index data goes to whichever index buffer that array holds.
    void Upload(const Mesh& mesh, GlMesh& gm) {
        const size_t n = mesh.vertices().size();
        std::vector<Vertex> vertices(n);
        // An attribute list counts as present when it has one entry for each vertex. A missing or
        // wrongly sized list is replaced as a whole by the up direction, white, or a zero texture
        // coordinate, so no list is read past its end.
        const bool hasN = mesh.normals().size() == n, hasC = mesh.colors().size() == n,
                   hasUV = mesh.uv().size() == n;
        for (size_t i = 0; i < n; ++i) {
            Vertex& v = vertices[i];
            Vec3 p = mesh.vertices()[i], nn = hasN ? mesh.normals()[i] : Vec3::Up();
            Color c = hasC ? mesh.colors()[i] : Color::White();
            Vec2 t = hasUV ? mesh.uv()[i] : Vec2{};
            v = {{p.x, p.y, p.z},
                 {nn.x, nn.y, nn.z},
                 {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
                 {t.x, t.y}};
        }
        std::vector<uint32_t> indices;
        gm.subMeshes.clear();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& idx = mesh.GetTriangles(s);
            // The start is taken before this sub-mesh's indices are added. Leftover indices are
            // stored but not drawn: with 7 indices the count is 6, and the next sub-mesh starts at
            // 7, so the starts still match the buffer.
            gm.subMeshes.emplace_back(indices.size(), static_cast<GLsizei>(idx.size() - idx.size() % 3));
            // An index beyond the vertices becomes 0, so the GPU does not read outside the vertex
            // buffer; the triangle is drawn distorted rather than skipped.
            for (uint32_t i : idx) indices.push_back(i < n ? i : 0);
        }
        glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        gm.uploadedVersion = mesh.version();
    }

    // Returns this device's copy of the texture, uploading when the version differs from the
    // copy's. The upload binds to the active unit, so the caller decides which unit is disturbed.
    // The filter is set along with the pixels, so a new filterMode takes effect when the version
    // next changes.
    GlTexture& TextureFor(const Texture& texture) {
        GlTexture* gt = Mine<GlTexture>(texture.deviceSlot());
        if (!gt) {
            auto made = std::make_unique<GlTexture>();
            made->owner = self_;
            gt = made.get();
            glGenTextures(1, &gt->texture);
            texture.deviceSlot().Set(std::move(made));
        }
        if (gt->uploadedVersion != texture.version()) {
            glBindTexture(GL_TEXTURE_2D, gt->texture);
            GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // A render target gets storage without contents, since drawing will fill it; what it
            // holds before the first clear or draw is undefined.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture.isRenderTarget() ? nullptr : texture.pixels().data());
            gt->uploadedVersion = texture.version();
            // The upload has replaced the binding, so the record follows it. Otherwise
            // ApplyMaterial could skip a bind that is needed.
            boundTexture_ = gt->texture;
        }
        return *gt;
    }

    // Adds a framebuffer with a depth buffer to the texture's copy on first use. Creating them
    // ends with framebuffer 0 bound, so callers must bind the result after this returns and not
    // before.
    GlTexture& TargetFor(RenderTexture& target) {
        GlTexture& gt = TextureFor(target);
        if (!gt.framebuffer) {
            glGenFramebuffers(1, &gt.framebuffer);
            glGenRenderbuffers(1, &gt.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, gt.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width(), target.height());
            glBindFramebuffer(GL_FRAMEBUFFER, gt.framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gt.texture, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gt.depth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                Log::Error("render texture '{0}' ({1}x{2}) cannot be drawn into", target.name, target.width(),
                           target.height());
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        return gt;
    }

    // Sets the uniforms, texture and blend state for one draw. The main program must be current
    // and unit 0 active, as SetView leaves them.
    void ApplyMaterial(const Material& m, bool receiveShadows) {
        Color c = m.color();
        glUniform4f(u_.color, c.r, c.g, c.b, m.EffectiveAlpha());
        glUniform1i(u_.lit, m.lit ? 1 : 0);
        glUniform1i(u_.flat, m.flatShading ? 1 : 0);
        glUniform1i(u_.shadowed, shadowsOn_ && receiveShadows ? 1 : 0);
        GLuint tex = m.mainTexture ? TextureFor(*m.mainTexture).texture : white_;
        // Skips the bind when draws in a row share a texture, which holds as long as each bind on
        // unit 0 is recorded in boundTexture_.
        if (tex != boundTexture_) {
            glBindTexture(GL_TEXTURE_2D, tex);
            boundTexture_ = tex;
        }
        if (m.alphaBlend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces are still tested against the depth but do not write it, so they
            // cannot hide something drawn after them that should show through.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }

    // The program and buffers of screen quads, made on their first draw.
    void PrepareScreenQuads() {
        if (screen_.program) return;
        screen_.program = Link(kScreenVertexShader, kScreenFragmentShader);
        screen_.screen = glGetUniformLocation(screen_.program, "uScreen");
        screen_.tint = glGetUniformLocation(screen_.program, "uTint");
        glUseProgram(screen_.program);
        glUniform1i(glGetUniformLocation(screen_.program, "uTex"), 0);
        glGenVertexArrays(1, &screen_.vao);
        glGenBuffers(1, &screen_.vbo);
        glGenBuffers(1, &screen_.ebo);
        glBindVertexArray(screen_.vao);
        glBindBuffer(GL_ARRAY_BUFFER, screen_.vbo);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                              BufferOffset(offsetof(ScreenVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                              BufferOffset(offsetof(ScreenVertex, uv)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                              BufferOffset(offsetof(ScreenVertex, color)));
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, screen_.ebo);
        // Unbound after the index buffer was attached; binding another index buffer while this
        // array is current would replace the one it remembers.
        glBindVertexArray(0);

        // Shares the vertex shader with the plain program and so can draw from the same vertex
        // array, but uniforms belong to a program, so its screen size and samplers must be set
        // separately.
        flow_.program = Link(kScreenVertexShader, kFlowLightFragmentShader);
        auto at = [this](const char* name) { return glGetUniformLocation(flow_.program, name); };
        flow_.screen = at("uScreen");
        flow_.tint = at("uTint");
        flow_.hasFlowTex = at("uHasFlowTex");
        flow_.flowColor = at("uFlowColor");
        flow_.rect = at("uRect");
        flow_.spriteRect = at("uSpriteRect");
        flow_.tiling = at("uTiling");
        flow_.clipSoft = at("uClipSoft");
        flow_.moveSpeed = at("uMoveSpeed");
        flow_.width = at("uWidth");
        flow_.amScale = at("uAmScale");
        flow_.time = at("uTime");
        glUseProgram(flow_.program);
        glUniform1i(at("uTex"), 0);
        glUniform1i(at("uFlowTex"), 1);
    }

    // The flow light's program with `material`'s properties; its band texture on unit 1.
    void UseFlowLight(const Material& material, int screenWidth, int screenHeight) {
        // The ids are looked up on the first call and kept for the life of the process, so a draw
        // does not search by name.
        static const int color = Material::PropertyToID("_FlowlightColor"),
                         rect = Material::PropertyToID("_Rect"), tiling = Material::PropertyToID("_Tiling"),
                         speed = Material::PropertyToID("_MoveSpeed"),
                         width = Material::PropertyToID("_Width"),
                         amScale = Material::PropertyToID("_AmScale"),
                         clipX = Material::PropertyToID("_ClipSoftX"),
                         clipY = Material::PropertyToID("_ClipSoftY"),
                         xOffset = Material::PropertyToID("_XOffset"),
                         yOffset = Material::PropertyToID("_YOffset"),
                         widthRate = Material::PropertyToID("_WidthRate"),
                         heightRate = Material::PropertyToID("_HeightRate");
        glUseProgram(flow_.program);
        glUniform2f(flow_.screen, float(screenWidth), float(screenHeight));
        const Color c = material.GetColor(color);
        glUniform4f(flow_.flowColor, c.r, c.g, c.b, c.a);
        // A colour property carries four plain numbers here: x, y, width and height. Without the
        // property the width is 0, which makes the shader place the band by texture coordinates
        // instead of screen pixels.
        const Color r = material.HasProperty(rect) ? material.GetColor(rect) : Color{0, 0, 0, 0};
        glUniform4f(flow_.rect, r.r, r.g, r.b, r.a);
        // The defaults describe a sprite that fills its whole texture: offset 0, 0 and size 1, 1.
        glUniform4f(flow_.spriteRect, material.GetFloat(xOffset, 0), material.GetFloat(yOffset, 0),
                    material.GetFloat(widthRate, 1), material.GetFloat(heightRate, 1));
        const Color t = material.HasProperty(tiling) ? material.GetColor(tiling) : Color{1, 1, 0, 0};
        glUniform2f(flow_.tiling, t.r, t.g);
        // The width in pixels over which the light fades out at the element's borders. With the
        // default of 10, a point 5 pixels from the nearest edge gets half the light.
        glUniform2f(flow_.clipSoft, material.GetFloat(clipX, 10), material.GetFloat(clipY, 10));
        // The band's position repeats every 4 element widths, so at the default speed of 2 a sweep
        // starts every 2 seconds. With width 1 its centre runs from -0.125 to 3.875 while the
        // element spans 0 to 1, which leaves a pause between sweeps.
        glUniform1f(flow_.moveSpeed, material.GetFloat(speed, 2));
        glUniform1f(flow_.width, material.GetFloat(width, 1));
        glUniform1f(flow_.amScale, material.GetFloat(amScale, 0.05f));
        // Real time: the light goes on sweeping over a paused round's menus.
        glUniform1f(flow_.time, float(Time::realtimeSinceStartup()));
        glUniform1i(flow_.hasFlowTex, material.mainTexture ? 1 : 0);
        glActiveTexture(GL_TEXTURE1);
        // Unit 1 is active before TextureFor runs, so an upload disturbs this unit and not the
        // element's picture on unit 0. The shadow map loses its place here until the next SetView.
        glBindTexture(GL_TEXTURE_2D,
                      material.mainTexture ? TextureFor(*material.mainTexture).texture : white_);
        // The rest of the device binds textures on the assumption that unit 0 is active.
        glActiveTexture(GL_TEXTURE0);
    }

    // A program of 0 means not made yet. A location of -1 is ignored by glUniform, so a uniform
    // that the shader compiler dropped does no harm.
    struct ScreenQuadParts {
        GLuint program = 0, vao = 0, vbo = 0, ebo = 0;
        GLint screen = -1, tint = -1;
    };
    ScreenQuadParts screen_;
    struct FlowLightParts {
        GLuint program = 0;
        GLint screen = -1, tint = -1, hasFlowTex = -1, flowColor = -1, rect = -1, spriteRect = -1,
              tiling = -1, clipSoft = -1, moveSpeed = -1, width = -1, amScale = -1, time = -1;
    };
    FlowLightParts flow_;
    Owner self_;
    GLuint program_ = 0, shadowProgram_ = 0, instances_ = 0, white_ = 0, shadowMap_ = 0, shadowFbo_ = 0;
    Uniforms u_{};
    GLint shadowViewProj_ = -1, shadowModel_ = -1, shadowInstanced_ = -1;
    // Name of the texture last bound on unit 0, or 0 for unknown. Code that binds on that unit has
    // to update it or reset it to 0.
    GLuint boundTexture_ = 0;
    size_t instancesUsed_ = 0;  ///< matrices written into the per-instance buffer since it was orphaned
    bool shadowsOn_ = false;
};

}  // namespace

// The caller owns the device. A GL context must be current for this call and again when the device
// is destroyed.
std::unique_ptr<RenderDevice> CreateGlDevice() { return std::make_unique<GlDevice>(); }

}  // namespace mobtown
