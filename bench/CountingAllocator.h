// Counts the heap allocations a benchmark makes: include it in exactly one file of a benchmark
// program, which then stands in for malloc and its relatives (glibc lets a program do that), so
// every C and C++ allocation of the process is seen, operator new's and Box2D's included. Read
// AllocationCount() before and after what is measured.
//
// A benchmark that wants one kind of allocation told apart installs a probe (SetAllocationProbe,
// e.g. physics::InsideStep) and reads ProbedAllocationCount(): the allocations made while the
// probe answered true.
#pragma once

#include <atomic>
#include <cstddef>

namespace mobtown::bench {

inline std::atomic<long> gAllocations{0};
inline std::atomic<long> gProbedAllocations{0};
inline std::atomic<bool (*)()> gAllocationProbe{nullptr};

/// Every allocation of the process since start-up.
inline long AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }
/// Those made while the probe answered true.
inline long ProbedAllocationCount() { return gProbedAllocations.load(std::memory_order_relaxed); }
/// Which allocations ProbedAllocationCount counts; null for none.
inline void SetAllocationProbe(bool (*probe)()) { gAllocationProbe.store(probe, std::memory_order_relaxed); }

inline void CountAllocation() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (bool (*probe)() = gAllocationProbe.load(std::memory_order_relaxed); probe && probe())
        gProbedAllocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace mobtown::bench

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t size) {
    mobtown::bench::CountAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    mobtown::bench::CountAllocation();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    mobtown::bench::CountAllocation();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
    mobtown::bench::CountAllocation();
    return __libc_memalign(align, size);
}
void* memalign(std::size_t align, std::size_t size) {
    mobtown::bench::CountAllocation();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
    mobtown::bench::CountAllocation();
    void* p = __libc_memalign(align, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
