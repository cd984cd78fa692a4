#include "content/views/Views.h"

namespace mobtown::content {

// Not built yet.
void RegisterBoardViews() {}

}  // namespace mobtown::content
