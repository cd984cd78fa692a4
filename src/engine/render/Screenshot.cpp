#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include "engine/render/RenderDevice.h"

namespace mobtown {

bool CaptureScreen(RenderDevice& device, int width, int height, Image& out, std::string* error) {
    out.width = width;
    out.height = height;
    return device.ReadPixels(nullptr, 0, 0, width, height, out.rgba, error);
}

bool WritePng(const Image& image, const std::string& path, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (error) *error = "cannot write " + path + ": the image has no pixels";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = "cannot write " + path + ": the file could not be created";
        return false;
    }
    return true;
}

bool SaveScreenshot(RenderDevice& device, int width, int height, const std::string& path,
                    std::string* error) {
    Image image;
    return CaptureScreen(device, width, height, image, error) && WritePng(image, path, error);
}

}  // namespace mobtown
