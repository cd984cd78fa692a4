#include "engine/core/WalkList.h"

#include <algorithm>

#include "engine/core/Check.h"

namespace mobtown {

size_t WalkList::Find(uint64_t order) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                               [](const Entry& e, uint64_t o) { return e.order < o; });
    return static_cast<size_t>(it - entries_.begin());
}

void WalkList::Add(Component* c, uint64_t order) {
    const size_t at = Find(order);
    if (at < entries_.size() && entries_[at].order == order) {
        // Back into the hole it left, if the list was not closed up since.
        if (!MOBTOWN_CHECK(!entries_[at].component, "component {0} is listed twice", order)) return;
        entries_[at].component = c;
        --holes_;
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{order, c});
    // A walk standing at or behind the new entry stands one further now.
    for (size_t* place : places_)
        if (at <= *place) ++*place;
}

void WalkList::Remove(Component* c, uint64_t order) {
    const size_t at = Find(order);
    if (!MOBTOWN_CHECK(at < entries_.size() && entries_[at].component == c, "component {0} is not listed",
                       order))
        return;
    entries_[at].component = nullptr;
    ++holes_;
}

void WalkList::CloseHoles() {
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = 0;
}

}  // namespace mobtown
