// The components one of the frame's walks visits, in creation order: only those that take part
// now, so idle ones cost the walk nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mobtown {

class Component;

/// Entries stay sorted by creation order. A component may join or leave while the list is being
/// walked (walks of the same list may nest): leaving leaves a hole that the next walk closes, and
/// joining moves every running walk's place along, so no walk skips or repeats a component.
class WalkList {
public:
    /// Adds `c`, created as the `order`-th component of its scene; it must not be listed yet.
    void Add(Component* c, uint64_t order);
    /// Takes `c` (listed with `order`) out.
    void Remove(Component* c, uint64_t order);
    /// Components listed now.
    size_t size() const { return entries_.size() - holes_; }

    /// Calls `visit(c)` for every listed component created before `before`, in creation order,
    /// including components that join behind the current place during the walk.
    template <typename F>
    void ForEach(uint64_t before, F&& visit);

private:
    struct Entry {
        uint64_t order;
        Component* component;  // null: it left since the list was last closed up
    };
    size_t Find(uint64_t order) const;  // the first entry of `order` or later
    void CloseHoles();

    std::vector<Entry> entries_;
    size_t holes_ = 0;
    std::vector<size_t*> places_;  // where each running walk stands, innermost last
};

template <typename F>
void WalkList::ForEach(uint64_t before, F&& visit) {
    if (places_.empty() && holes_ > 0) CloseHoles();
    size_t i = 0;
    places_.push_back(&i);
    struct PlaceGuard {
        std::vector<size_t*>& places;
        ~PlaceGuard() { places.pop_back(); }
    } guard{places_};
    for (; i < entries_.size(); ++i) {
        const Entry e = entries_[i];
        if (e.order >= before) break;
        if (e.component) visit(e.component);
    }
}

}  // namespace mobtown
