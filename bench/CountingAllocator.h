// Counts the heap allocations a benchmark makes: include it in exactly one file of a benchmark
// program, which then replaces the global operator new. Read AllocationCount() before and after.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace mobtown::bench {
inline std::atomic<long> gAllocations{0};
inline long AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace mobtown::bench

// Kept out of line, with delete, so that the compiler does not pair an inlined malloc with delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    mobtown::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
