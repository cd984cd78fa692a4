// Screenshots: the screen's pixels read back and written as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mobtown {

class RenderDevice;

/// RGBA8 pixels, top row first.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    /// Pixel (x, y) from the top-left corner as four bytes.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Reads what was drawn on the screen this frame (call before Window::Swap).
bool CaptureScreen(RenderDevice& device, int width, int height, PixelImage& out, std::string* error);
/// Writes a PNG of 4 channels (RGBA) or 3 (RGB, the alpha left out); false with a one-line
/// error naming the file when it cannot be written.
bool WritePng(const PixelImage& image, const std::string& path, std::string* error, int channels = 4);
/// Reads the screen and writes it as a PNG in one go.
bool SaveScreenshot(RenderDevice& device, int width, int height, const std::string& path, std::string* error);

}  // namespace mobtown
