// Asks for the pixels of the next frame drawn: the window loop reads the screen after drawing the
// frame and before showing it, and hands the picture to every request waiting; where nothing is
// drawn (headless) the requests fail. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"

namespace mobtown {

class RenderDevice;

class ScreenCapture {
public:
    /// Called once: with the picture, or with null and a one-line reason.
    using Done = std::function<void(const PixelImage* image, const std::string& error)>;

    static void Request(Done done);
    static bool pending() { return !waiting_.empty(); }

    /// The window loop, after drawing a frame: reads the screen once for every request waiting.
    static void Serve(RenderDevice& device, int width, int height);
    /// Hands `image` to every request waiting (Serve's second half; tests).
    static void Deliver(const PixelImage& image);
    /// Fails every request waiting with `why` (headless, or a screen that cannot be read).
    static void Refuse(const std::string& why);

private:
    static void Finish(const PixelImage* image, const std::string& error);
    static inline std::vector<Done> waiting_;
};

}  // namespace mobtown
