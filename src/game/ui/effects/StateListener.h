// Several listeners on one selectable's state: each added listener runs after those before it.
#pragma once

#include <functional>

#include "engine/ui/Selectable.h"

namespace mobtown {

inline void AddStateListener(Selectable& selectable, std::function<void(SelectionState)> listener) {
    selectable.onStateChanged = [before = std::move(selectable.onStateChanged),
                                 listener = std::move(listener)](SelectionState state) {
        if (before) before(state);
        listener(state);
    };
}

}  // namespace mobtown
