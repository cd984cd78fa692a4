/*
 * Stores an RGBA8 image as a flat byte vector on the CPU, four bytes per pixel. Successful writes
 * raise version_, so a holder of an older number can tell that the pixels changed. A write outside
 * the image is dropped, while a read there returns the nearest edge pixel.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace mobtown {

namespace {
// Clamps before scaling so the cast cannot wrap: 1.2 gives 255, and 0.5 gives 127.5, rounded to
// 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = ToByte(fill.r);
        pixels_[i + 1] = ToByte(fill.g);
        pixels_[i + 2] = ToByte(fill.b);
        pixels_[i + 3] = ToByte(fill.a);
    }
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Texture::SetPixels(const std::vector<uint8_t>& rgba) {
    if (rgba.size() != pixels_.size()) return false;
    pixels_ = rgba;
    ++version_;
    return true;
}

}  // namespace mobtown
