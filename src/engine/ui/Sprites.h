// Sprites by name ("Icon/Rank_3_S"): the game names the pictures its data sets list, and the
// content, which draws them, answers. One provider per program, like the templates.
#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/Image.h"

namespace mobtown {

class Sprites {
public:
    /// Answers a name with its sprite, or null when it has none. The sprite must outlive the
    /// program's scenes (the provider keeps what it drew).
    using Provider = std::function<const Sprite*(std::string_view name)>;

    /// Sets the program's provider; an empty one removes it.
    static void SetProvider(Provider provider);
    /// The sprite of that name; null for an unknown name or when no provider is set. Logs nothing.
    static const Sprite* Find(std::string_view name);
    /// Puts the named sprite on `image` at its natural size (the rectangle takes the sprite's
    /// pixel size). False, leaving the image as it was, when the name is unknown.
    static bool SetNative(Image& image, std::string_view name);
};

}  // namespace mobtown
