// Loading the numbered model templates of the skin and bag factories.
#pragma once

#include <string_view>
#include <vector>

#include "engine/resources/Templates.h"

namespace mobtown {

/// The templates at `pathFormat` ("Player/Skin/Bag/Bag_{0}") for 0, 1, 2, ... up to the first
/// number without one; each is logged as `logPrefix` followed by its name.
std::vector<ObjectTemplate> LoadNumberedTemplates(std::string_view pathFormat, std::string_view logPrefix);

}  // namespace mobtown
