#include "content/views/Views.h"

namespace mobtown::content {

// Not built yet.
void RegisterMenuViews() {}

}  // namespace mobtown::content
