// The UI's sprites by name ("Icon/Rank_3_M"), for views that choose an icon while they run (a
// level badge, a reward). The content draws the sprites and hands the game its look-up once;
// without one (a test that sets none) every name is unknown and images keep what they show.
#pragma once

#include <functional>
#include <string_view>

namespace mobtown {

class Image;
struct Sprite;

namespace ViewSprites {

/// Answers the sprite of a name, or null for a name it does not know.
using Lookup = std::function<const Sprite*(std::string_view name)>;

/// Set once by the content for the program; an empty function removes it.
void SetLookup(Lookup lookup);
/// The sprite of `name`, or null (unknown name, or no look-up set).
const Sprite* Find(std::string_view name);
/// Shows sprite `name` on `image`, sized to the sprite's own pixels when `nativeSize`. False,
/// with a warning naming it, when the name is unknown; the image is then left as it was.
bool SetIcon(Image& image, std::string_view name, bool nativeSize);

}  // namespace ViewSprites
}  // namespace mobtown
