/*
 * Collects model matrices under a key of mesh, sub-mesh, material and shadow flag, then issues
 * them as instanced device calls. Begin empties the pass, Add finds or creates the group through a
 * hash table and records the copy, and either draw method first sorts the copies into one
 * contiguous run per group. The hash depends on pointer values, but drawing walks the group list,
 * so addresses do not affect the order.
 */
#include "engine/render/InstancedRenderers.h"

#include <algorithm>

#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace mobtown {

namespace {
// The low pointer bits vary little because of alignment, so they are shifted out; the final fold
// brings high bits down, since the table's mask keeps only the low ones.
size_t Hash(const Mesh* mesh, int subMesh, const Material* material, bool receiveShadows) {
    auto bits = [](const void* p) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p) >> 4); };
    uint64_t h = bits(mesh) * 0x9E3779B97F4A7C15ull;
    h ^= bits(material) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(subMesh) * 2 + (receiveShadows ? 1 : 0);
    return static_cast<size_t>(h ^ (h >> 29));
}
}  // namespace

// The table keeps its size and only its entries are reset, as they index the groups just cleared.
void InstancedRenderers::Begin() {
    groups_.clear();
    copies_.clear();
    std::fill(slots_.begin(), slots_.end(), -1);
}

int InstancedRenderers::FindOrAddGroup(const Mesh& mesh, int subMesh, const Material* material,
                                       bool receiveShadows) {
    // At least half the slots stay free, so probing always ends. With 64 slots and 32 groups the
    // next call grows the table to 128, still a power of two as the mask requires.
    if (slots_.size() < 2 * (groups_.size() + 1)) {
        // Grow and put the groups met so far back: only while a scene is bigger than any before.
        slots_.assign(std::max<size_t>(64, slots_.size() * 2), -1);
        for (size_t g = 0; g < groups_.size(); ++g) {
            const Group& k = groups_[g];
            // The groups are known to be distinct, so reinsertion looks for a free slot without
            // comparing keys.
            size_t i = Hash(k.mesh, k.subMesh, k.material, k.receiveShadows) & (slots_.size() - 1);
            while (slots_[i] >= 0) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = static_cast<int>(g);
        }
    }
    const size_t mask = slots_.size() - 1;
    // A linear probe that wraps at the end; equal hashes are settled by comparing the whole key,
    // and a free slot proves the group is new.
    for (size_t i = Hash(&mesh, subMesh, material, receiveShadows) & mask;; i = (i + 1) & mask) {
        const int g = slots_[i];
        if (g < 0) {
            slots_[i] = static_cast<int>(groups_.size());
            groups_.push_back({&mesh, subMesh, material, receiveShadows, 0, 0});
            return slots_[i];
        }
        const Group& k = groups_[static_cast<size_t>(g)];
        if (k.mesh == &mesh && k.subMesh == subMesh && k.material == material &&
            k.receiveShadows == receiveShadows)
            return g;
    }
}

void InstancedRenderers::Add(const Mesh& mesh, int subMesh, const Material* material, bool receiveShadows,
                             const Mat4& model) {
    const int g = FindOrAddGroup(mesh, subMesh, material, receiveShadows);
    ++groups_[static_cast<size_t>(g)].count;
    copies_.push_back({g, model});
}

void InstancedRenderers::SortByGroup() {
    // A counting sort: each group's place from the counts before it, then every copy into place.
    size_t next = 0;
    // The count is zeroed to serve as a write cursor and is back at its full value after the
    // second loop. Counts 2 and 3 give starts 0 and 2.
    for (Group& g : groups_) {
        g.first = next;
        next += static_cast<size_t>(g.count);
        g.count = 0;
    }
    sorted_.resize(copies_.size());
    for (const Copy& c : copies_) {
        Group& g = groups_[static_cast<size_t>(c.group)];
        sorted_[g.first + static_cast<size_t>(g.count++)] = c.model;
    }
}

// Every group here needs a material, as it is dereferenced. With a limit of 1023, a group of 2500
// goes out as 1023, 1023 and 454.
void InstancedRenderers::Draw(RenderDevice& device) {
    SortByGroup();
    for (const Group& g : groups_)
        for (int done = 0; done < g.count; done += Renderer::kMaxInstancesPerCall)
            device.DrawRenderersInstanced(
                *g.mesh, g.subMesh, *g.material, &sorted_[g.first + static_cast<size_t>(done)],
                std::min(Renderer::kMaxInstancesPerCall, g.count - done), g.receiveShadows);
}

// The material is never touched, so groups added with a null one are fine here.
void InstancedRenderers::DrawShadowCasters(RenderDevice& device) {
    SortByGroup();
    for (const Group& g : groups_)
        for (int done = 0; done < g.count; done += Renderer::kMaxInstancesPerCall)
            device.DrawShadowCastersInstanced(*g.mesh, g.subMesh,
                                              &sorted_[g.first + static_cast<size_t>(done)],
                                              std::min(Renderer::kMaxInstancesPerCall, g.count - done));
}

}  // namespace mobtown
