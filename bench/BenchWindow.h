// The hidden window a drawing benchmark draws its GL device into: on the display if there is one,
// else through SDL's memory-only video driver (said so on a line); null, with a line saying why,
// where no GL context can be made at all.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/Window.h"

namespace mobtown::bench {

inline std::unique_ptr<Window> OpenBenchWindow() {
    WindowOptions options;
    options.hidden = true;
    std::string error;
    auto window = Window::Create(options, &error);
    if (!window) {
        std::printf("(%s; drawing through the memory-only video driver instead)\n", error.c_str());
        options.allowOffscreen = true;
        window = Window::Create(options, &error);
    }
    if (!window) std::printf("gl device: skipped, no GL context can be made here: %s\n", error.c_str());
    return window;
}

}  // namespace mobtown::bench
