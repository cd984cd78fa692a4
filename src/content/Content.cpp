#include "content/Content.h"

namespace mobtown::content {

void RegisterAll() {}

}  // namespace mobtown::content
