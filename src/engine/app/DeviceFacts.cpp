/*
 * Gathers what the operating system tells of the machine and joins it with display facts kept in
 * one function-local record. SetDisplayFacts fills that record; until then the renderer is empty
 * and the dpi is 0.
 */
#include "engine/app/DeviceFacts.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

namespace mobtown {
namespace {

struct Display {
    std::string renderer;
    float dpi = 0;
};

Display& CurrentDisplay() {
    static Display display;
    return display;
}

std::string MachineModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    std::getline(in, name);
    // Keeps printable ASCII only. An unreadable file leaves the name empty, which becomes
    // "desktop".
    name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c > 0x7e; }),
               name.end());
    return name.empty() ? "desktop" : name;
}

}  // namespace

DeviceFacts CurrentDeviceFacts() {
    DeviceFacts facts;
    facts.renderer = CurrentDisplay().renderer;
    facts.displayDpi = CurrentDisplay().dpi;
    // hardware_concurrency may return 0 when the count is unknown.
    facts.cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    // Multiplied in 64 bits: 2097152 pages of 4096 bytes give 8192 MiB.
    facts.memoryMiB =
        pages > 0 && pageSize > 0 ? static_cast<int64_t>(pages) * pageSize / (int64_t{1024} * 1024) : 0;
    facts.processorBits = static_cast<int>(sizeof(void*) * 8);
    static const std::string model = MachineModel();
    facts.model = model;
    return facts;
}

void SetDisplayFacts(std::string renderer, float displayDpi) {
    CurrentDisplay() = {std::move(renderer), displayDpi};
}

}  // namespace mobtown
