// The headless drawing device: it draws nothing and counts what it was asked to draw.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"

namespace mobtown {

namespace {

// Passes, colour draws and shadow caster calls only raise counters in stats_; views and the start
// and end of a shadow pass leave no trace. DrawScreenQuads is not overridden, so the counting
// version of the base class serves here.
class NullDevice final : public RenderDevice {
public:
    const char* name() const override { return "null"; }
    void BeginPass(RenderTexture*, int, int, int, int, ClearMode, Color) override { ++stats_.passes; }
    void SetView(const Mat4&, const Mat4&, const LightingState&, bool) override {}
    void DrawMesh(const Mesh& mesh, int subMesh, const Material&, const Mat4&, bool) override {
        ++stats_.drawCalls;
        stats_.triangles += mesh.triangleCount(subMesh);
    }
    void DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material&, const Mat4*, int count) override {
        ++stats_.drawCalls;
        ++stats_.instancedCalls;
        stats_.instances += count;
        // Widened before the multiplication so that a large mesh times many copies does not
        // overflow 32 bits.
        stats_.triangles += static_cast<int64_t>(mesh.triangleCount(subMesh)) * count;
    }
    void BeginShadowPass(const Mat4&) override {}
    void DrawShadowCaster(const Mesh&, int, const Mat4&) override { ++stats_.shadowCasterCalls; }
    // Counts one call for the whole group, where the base class default would go through
    // DrawShadowCaster once per copy.
    void DrawShadowCastersInstanced(const Mesh&, int, const Mat4*, int) override {
        ++stats_.shadowCasterCalls;
    }
    void EndShadowPass() override {}
    bool ReadPixels(RenderTexture*, int, int, int, int, std::vector<uint8_t>&, std::string* error) override {
        // The caller may pass null when it does not want the reason.
        if (error) *error = "the null device draws no pixels: there is nothing to read back";
        return false;
    }
};

}  // namespace

void RenderDevice::DrawScreenQuads(const ScreenQuadList& list, int, int) {
    for (size_t i = 0; i < list.batchCount; ++i) {
        ++stats_.drawCalls;
        ++stats_.screenBatches;
        // Screen batches are indexed triangles, three indices each: 12 indices, or two quads, add
        // 4.
        stats_.triangles += list.batches[i].indexCount / 3;
    }
}

std::unique_ptr<RenderDevice> CreateNullDevice() { return std::make_unique<NullDevice>(); }

}  // namespace mobtown
