// Where the frames of timed sequences live. A finished sequence's frame is kept, by its size
// rounded up to 64 bytes, for the next sequence of that size: once a sequence of a kind has run,
// starting another in the middle of play (a panel's wait, the time-out's) allocates nothing.
// Frames above 4 KiB come from the heap each time. Main thread only, like every sequence.
#pragma once

#include <cstddef>

namespace mobtown::flow {

/// A block of at least `size` bytes, aligned for any type (the coroutine frame's operator new).
void* AllocateSequenceFrame(std::size_t size);
/// Gives back a block from AllocateSequenceFrame with the same `size`.
void FreeSequenceFrame(void* frame, std::size_t size) noexcept;
/// Blocks kept for reuse now, of every size (tests).
std::size_t KeptSequenceFrames();

}  // namespace mobtown::flow
