#include "engine/core/Object.h"

namespace mobtown {

Object::~Object() {
    if (alive_) *alive_ = false;
}

const std::shared_ptr<bool>& Object::AliveToken() const {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

}  // namespace mobtown
