// Engine-private: the crowd backend's small moving circles of a step, side by side in the moving
// grid's order as three arrays (centre x, centre z, radius), so that one circle is tested against
// four neighbours at once. Capacity is kept across steps: a warmed-up step allocates nothing.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/Math.h"
#include "engine/physics/CrowdBuffer.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace mobtown::physics::crowd {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = int __attribute__((vector_size(16)));

/// Up to four neighbouring circles read side by side; `live` has a bit for each that is there.
struct FourDots {
    Float4 x, y, r;
    uint32_t live = 0;
};

class Dots {
public:
    void reserve(size_t n) {
        for (Buffer<float>* v : {&x_, &y_, &r_}) v->reserve(n + kPad);
    }
    /// Room for `n` circles (what they held before is kept).
    void resize(size_t n) {
        for (Buffer<float>* v : {&x_, &y_, &r_}) v->resize(n + kPad);
        size_ = n;
    }
    size_t size() const { return size_; }
    void Set(size_t i, Vec2 center, float radius) {
        x_[i] = center.x;
        y_[i] = center.y;
        r_[i] = radius;
    }
    Vec2 Center(size_t i) const { return {x_[i], y_[i]}; }
    float Radius(size_t i) const { return r_[i]; }

    /// The circles from `first` on, at most four and at most `count`.
    FourDots FourFrom(size_t first, size_t count) const {
        FourDots f;
        std::memcpy(&f.x, &x_[first], sizeof(Float4));  // the padding covers a group at the end
        std::memcpy(&f.y, &y_[first], sizeof(Float4));
        std::memcpy(&f.r, &r_[first], sizeof(Float4));
        f.live = count >= 4 ? 0xfu : (1u << count) - 1u;
        return f;
    }

    /// The bits of those of `f` nearer to circle i than their radii and `margin` together: bit k
    /// for f's k-th. The sums are made as a test of the two circles one by one makes them
    /// (radius plus radius, then the margin), so that both give the same answer to the last bit.
    uint32_t NearOf(const FourDots& f, size_t i, float margin) const {
        const Float4 dx = f.x - x_[i], dy = f.y - y_[i];
        const Float4 near = (f.r + r_[i]) + margin;
        return Bits(dx * dx + dy * dy < near * near) & f.live;
    }

    /// The cells of 1 / `inverseCell` metres of the centres of the circles from `first` on, four
    /// of them (those past the end are any): CellOf's for each, found at once.
    void CellsOf(size_t first, float inverseCell, int x[4], int z[4]) const {
        Float4 cx, cz;
        std::memcpy(&cx, &x_[first], sizeof(Float4));
        std::memcpy(&cz, &y_[first], sizeof(Float4));
        const Int4 ix = Floor(cx * inverseCell), iz = Floor(cz * inverseCell);
        std::memcpy(x, &ix, sizeof(Int4));
        std::memcpy(z, &iz, sizeof(Int4));
    }

private:
    static constexpr size_t kPad = 3;  // a group of four may begin at the last circle

    // Rounded down as CellOf rounds: cut towards zero, then one less where that went up.
    static Int4 Floor(Float4 c) {
        const Int4 i = __builtin_convertvector(c, Int4);
        return i + (c < __builtin_convertvector(i, Float4));
    }
    static uint32_t Bits(Int4 m) {
#if defined(__SSE__)
        return static_cast<uint32_t>(_mm_movemask_ps(std::bit_cast<__m128>(m)));
#else
        return (m[0] & 1u) | (m[1] & 2u) | (m[2] & 4u) | (m[3] & 8u);
#endif
    }

    Buffer<float> x_, y_, r_;
    size_t size_ = 0;
};

}  // namespace mobtown::physics::crowd
