#include "content/views/Views.h"

namespace mobtown::content {

// Not built yet.
void RegisterHudViews() {}

}  // namespace mobtown::content
