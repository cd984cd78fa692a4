// The project's named physics layers (0..31) and the matrix of which layers collide.
// A GameObject's layer() is the index. The matrix also filters triggers; queries filter by masks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mobtown {

class PhysicsLayers {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kAllLayers = -1;
    /// Every layer except "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

    /// The index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, empty when unnamed or out of range.
    static std::string_view LayerToName(int layer);
    /// Names a layer (a project setting; the built-in names are listed in PhysicsLayers.cpp).
    static void SetLayerName(int layer, std::string name);
    /// The mask of the named layers; an unknown name is logged and adds nothing.
    static int GetMask(std::initializer_list<std::string_view> names);

    /// Stops (or restores) contacts and trigger reports between two layers, both ways.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// The layers that `layer` collides with, as a mask.
    static uint32_t CollisionMask(int layer);
    /// Grows on every change of the matrix; worlds compare it to refilter their shapes.
    static uint32_t matrixVersion();

    /// Back to the built-in names and a matrix where every layer collides with every layer.
    static void ResetToDefaults();
};

}  // namespace mobtown
