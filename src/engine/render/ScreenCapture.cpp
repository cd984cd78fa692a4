#include "engine/render/ScreenCapture.h"

namespace mobtown {

void ScreenCapture::Request(Done done) { waiting_.push_back(std::move(done)); }

void ScreenCapture::Serve(RenderDevice& device, int width, int height) {
    if (waiting_.empty()) return;
    PixelImage image;
    std::string error;
    if (CaptureScreen(device, width, height, image, &error))
        Deliver(image);
    else
        Refuse(error);
}

void ScreenCapture::Deliver(const PixelImage& image) { Finish(&image, {}); }

void ScreenCapture::Refuse(const std::string& why) { Finish(nullptr, why); }

void ScreenCapture::Finish(const PixelImage* image, const std::string& error) {
    // Swapped out first: a request made from a callback waits for the next frame.
    std::vector<Done> done;
    done.swap(waiting_);
    for (Done& d : done) d(image, error);
}

}  // namespace mobtown
