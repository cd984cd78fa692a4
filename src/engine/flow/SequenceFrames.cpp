#include "engine/flow/SequenceFrames.h"

#include <array>
#include <new>

namespace mobtown::flow {
namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kLargestKept = 4096;

/// A kept block: its first bytes link it to the next kept block of its size.
struct FreeFrame {
    FreeFrame* next;
};

/// The kept blocks by size class (1 to kLargestKept / kStep steps; 0 is unused).
std::array<FreeFrame*, kLargestKept / kStep + 1>& Kept() {
    static std::array<FreeFrame*, kLargestKept / kStep + 1> kept{};
    return kept;
}

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* AllocateSequenceFrame(std::size_t size) {
    if (size > kLargestKept) return ::operator new(size);
    FreeFrame*& head = Kept()[ClassOf(size)];
    if (FreeFrame* frame = head) {
        head = frame->next;
        return frame;
    }
    return ::operator new(ClassOf(size) * kStep);
}

void FreeSequenceFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size > kLargestKept) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = Kept()[ClassOf(size)];
    head = new (frame) FreeFrame{head};
}

std::size_t KeptSequenceFrames() {
    std::size_t n = 0;
    for (const FreeFrame* head : Kept())
        for (const FreeFrame* f = head; f; f = f->next) ++n;
    return n;
}

}  // namespace mobtown::flow
