// Counts the heap allocations made through operator new, for tests that check that a warmed-up
// path allocates nothing. Include it in exactly one file of a test program: that file then holds
// the program's global operator new and delete, which count and go on to malloc and free (so the
// sanitizers still see every block). Allocations made with malloc directly are not counted.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace mobtown::testing {

inline std::atomic<long> gAllocations{0};

/// How many allocations `run` made.
template <typename F>
long AllocationsDuring(F&& run) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    run();
    return gAllocations.load(std::memory_order_relaxed) - before;
}

}  // namespace mobtown::testing

// These are the program's new and delete: the blocks new hands out come from malloc, so free is
// their match (the compiler cannot see that across the replacement).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    mobtown::testing::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    mobtown::testing::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
