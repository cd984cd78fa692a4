// Picking a random element of a list with the rules' generator.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "engine/core/Random.h"

namespace mobtown::ArrayExtension {

/// A uniformly random element of `list` (index drawn from [0, count)). An empty list gives a
/// default value rather than reading past its end.
template <typename List>
auto RandomValue(const List& list, Random& random = Random::Rules()) {
    using Value = std::remove_cvref_t<decltype(*std::begin(list))>;
    const auto count = static_cast<int>(std::size(list));
    if (count == 0) return Value{};
    return Value(*std::next(std::begin(list), random.Range(0, count)));
}

}  // namespace mobtown::ArrayExtension
