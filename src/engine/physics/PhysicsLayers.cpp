/*
 * Keeps one program-wide table of layer names and a symmetric collision matrix, with one 32-bit
 * row per layer, built with its defaults on first use. Names resolve to indices and indices to
 * mask bits. Every write to the matrix raises a version number, which a physics world records so
 * that it can notice stale filters.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>

#include "engine/core/Log.h"

namespace mobtown {
namespace {

struct LayerTable {
    std::array<std::string, PhysicsLayers::kLayerCount> names;
    std::array<uint32_t, PhysicsLayers::kLayerCount> collides;  // bit j of row i: i collides with j
    uint32_t version = 1;
};

// The project's layer settings: the crowds' bodies, the stealable objects and the fadeable
// buildings have their own layers, the rest is the engine's.
void FillDefaults(LayerTable& t) {
    for (auto& n : t.names) n.clear();
    t.names[0] = "Default";
    t.names[PhysicsLayers::kIgnoreRaycast] = "Ignore Raycast";
    t.names[5] = "UI";
    t.names[8] = "PlayerWithP";
    t.names[9] = "Asset";
    t.names[10] = "Transparency";
    // All 32 bits are set in each row, so unnamed layers collide with everything too.
    t.collides.fill(~0u);
    // Raised rather than set back to 1, so a reset also shows as a change to whoever kept an older
    // number.
    ++t.version;
}

LayerTable& Table() {
    // Built during the first call, so code that runs during static initialisation elsewhere
    // already finds the defaults filled in.
    static LayerTable table = [] {
        LayerTable t;
        FillDefaults(t);
        return t;
    }();
    return table;
}

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kLayerCount; }

}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 1 by default.
    if (name.empty()) return -1;
    const auto& names = Table().names;
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

// The view points into the table, so renaming the layer or resetting the table can invalidate it.
std::string_view PhysicsLayers::LayerToName(int layer) {
    return InRange(layer) ? std::string_view(Table().names[layer]) : std::string_view();
}

void PhysicsLayers::SetLayerName(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Error("physics layers: layer {0} is out of range 0..31, '{1}' not named", layer, name);
        return;
    }
    // The version stays as it is, since names play no part in the matrix.
    Table().names[layer] = std::move(name);
}

int PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("physics layers: no layer is named '{0}'", name);
            continue;
        }
        // "Asset" and "Transparency" are 9 and 10 by default, giving 0x200 | 0x400 = 0x600. The
        // unsigned 1 keeps layer 31 a valid shift.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("physics layers: IgnoreLayerCollision({0}, {1}) is out of range 0..31", a, b);
        return;
    }
    LayerTable& t = Table();
    if (ignore) {
        // Both rows change, to keep the matrix symmetric: for layers 8 and 9, row 8 loses bit 9
        // and row 9 loses bit 8.
        t.collides[a] &= ~(1u << b);
        t.collides[b] &= ~(1u << a);
    } else {
        t.collides[a] |= 1u << b;
        t.collides[b] |= 1u << a;
    }
    ++t.version;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    return (Table().collides[a] & (1u << b)) == 0;
}

uint32_t PhysicsLayers::CollisionMask(int layer) { return InRange(layer) ? Table().collides[layer] : 0u; }

uint32_t PhysicsLayers::matrixVersion() { return Table().version; }

void PhysicsLayers::ResetToDefaults() { FillDefaults(Table()); }

}  // namespace mobtown
