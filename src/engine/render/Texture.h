// Images that materials show: RGBA8 pixel textures, and render textures that a camera draws into
// (3D previews inside the UI). Pixels live on the CPU; a device uploads them on first use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DeviceResource.h"

namespace mobtown {

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    /// A texture of width × height pixels (at least 1 × 1), filled with `fill`.
    Texture(int width, int height, Color fill = Color::White());
    virtual ~Texture() = default;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Row-major RGBA8, bottom row first (as the GPU reads it).
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    /// Replaces all pixels; `rgba` must hold width × height × 4 bytes (else nothing changes, false).
    bool SetPixels(const std::vector<uint8_t>& rgba);

    virtual bool isRenderTarget() const { return false; }
    /// Grows on every change of the pixels.
    uint32_t version() const { return version_; }
    const DeviceSlot& deviceSlot() const { return slot_; }

protected:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
    DeviceSlot slot_;
};

/// A texture that a camera draws into (Camera::targetTexture); materials may show it afterwards.
/// Its CPU pixels stay as made: read what was drawn back with Renderer::ReadPixels.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height, Color::Clear()) {}
    bool isRenderTarget() const override { return true; }
};

}  // namespace mobtown
