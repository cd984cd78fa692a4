// Engine-private: the crowd backend's growable arrays of the step. Filled in its innermost loops,
// where a std::vector's push_back (the growth path beside the store) does not get inlined; here
// the growth sits out of line and a push while there is room is a store and a count. Capacity is
// kept across clears, so a warmed-up step allocates nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace mobtown::physics::crowd {

template <typename T>
class Buffer {
public:
    __attribute__((always_inline)) void push_back(const T& item) {
        if (size_ == capacity_) [[unlikely]]
            Grow(size_ + 1);
        items_[size_++] = item;
    }
    /// A new item at the end, holding whatever its place held, to be written in place.
    __attribute__((always_inline)) T& push_back() {
        if (size_ == capacity_) [[unlikely]]
            Grow(size_ + 1);
        return items_[size_++];
    }
    void clear() { size_ = 0; }
    void reserve(size_t n) {
        if (n > items_.size()) items_.resize(n);
        capacity_ = items_.size();
    }
    /// New items past the old size keep whatever they held.
    void resize(size_t n) {
        if (n > items_.size()) Grow(n);
        size_ = n;
    }
    void swap(Buffer& other) {
        items_.swap(other.items_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return items_.data(); }
    T& operator[](size_t i) { return items_[i]; }
    const T& operator[](size_t i) const { return items_[i]; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

private:
    __attribute__((noinline)) void Grow(size_t n) {
        items_.resize(std::max(n, 2 * items_.size()));
        capacity_ = items_.size();
    }

    std::vector<T> items_;  // its size is the capacity
    size_t size_ = 0;
    size_t capacity_ = 0;  // items_.size(), kept apart so that a push compares two counts
};

}  // namespace mobtown::physics::crowd
