// What the machine the game runs on is like: the facts a desktop host answers the game's device
// questions from (its tier, processor width, screen density).
#pragma once

#include <cstdint>
#include <string>

namespace mobtown {

struct DeviceFacts {
    std::string renderer;    ///< the GL renderer's name; empty headless
    int cores = 1;           ///< hardware threads
    int64_t memoryMiB = 0;   ///< physical memory; 0 when unknown
    int processorBits = 64;  ///< the width of this build's pointers
    float displayDpi = 0;    ///< the display's dots per inch; 0 when unknown or headless
    std::string model;       ///< the machine's product name, else "desktop"
};

/// The facts now: the machine's at once, the display's once a window has opened.
DeviceFacts CurrentDeviceFacts();
/// The window's renderer and display, recorded by the windowed app when it opens its window.
void SetDisplayFacts(std::string renderer, float displayDpi);

}  // namespace mobtown
