#include "content/views/Views.h"

namespace mobtown::content {

// Not built yet.
void RegisterCoinViews() {}

}  // namespace mobtown::content
