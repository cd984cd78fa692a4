/*
 * Turns the pixels read back from a device into a PNG on disk. Pixels travel through a PixelImage,
 * are packed and encoded into a memory buffer, and reach the file only once encoding has
 * succeeded. Failures come back as false, with the reason in the caller's optional error string.
 */
#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/render/RenderDevice.h"

namespace mobtown {

// The size is stored before the read, so after a false result it may not match the bytes in
// `out.rgba`; use the image only on true.
bool CaptureScreen(RenderDevice& device, int width, int height, PixelImage& out, std::string* error) {
    out.width = width;
    out.height = height;
    return device.ReadPixels(nullptr, 0, 0, width, height, out.rgba, error);
}

bool WritePng(const PixelImage& image, const std::string& path, std::string* error, int channels) {
    // The encoder reads width * height * 4 bytes without knowing the buffer's length, so the size
    // must match exactly: a 2 by 3 image needs 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (error) *error = "cannot write " + path + ": the image has no pixels";
        return false;
    }
    // Encoded in memory and written here, so that every step of the write is checked: the
    // library's own file writer does not look at what its writes return (a full disk gave a
    // cut-off picture and success).
    std::string png;
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    std::vector<uint8_t> rgb;
    const uint8_t* pixels = image.rgba.data();
    if (channels == 3) {
        rgb.reserve(image.rgba.size() / 4 * 3);
        for (size_t i = 0; i < image.rgba.size(); i += 4)
            rgb.insert(rgb.end(), &image.rgba[i], &image.rgba[i + 3]);
        pixels = rgb.data();
    } else {
        // Any channel count other than 3 is written as RGBA, which keeps the row stride below in
        // step with the buffer.
        channels = 4;
    }
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, channels, pixels,
                                image.width * channels)) {
        if (error) *error = "cannot write " + path + ": the picture could not be encoded";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // Saved now because fclose may change errno; the message below takes this value when the write
    // failed, and the newer one when only the close did.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
}

bool SaveScreenshot(RenderDevice& device, int width, int height, const std::string& path,
                    std::string* error) {
    PixelImage image;
    return CaptureScreen(device, width, height, image, error) && WritePng(image, path, error);
}

}  // namespace mobtown
