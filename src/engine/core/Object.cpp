/*
 * Clears the shared flag on deletion, so each WeakRef reads null.
 */
#include "engine/core/Object.h"

namespace mobtown {

Object::~Object() {
    if (alive_) *alive_ = false;
}

}  // namespace mobtown
