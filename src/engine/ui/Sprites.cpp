/*
 * Looks up sprites by name through one replaceable callback shared by the whole program, and can
 * put the result on an image.
 */
#include "engine/ui/Sprites.h"

#include "engine/ui/RectTransform.h"

namespace mobtown {

namespace {
Sprites::Provider& TheProvider() {
    static Sprites::Provider provider;
    return provider;
}
}  // namespace

void Sprites::SetProvider(Provider provider) { TheProvider() = std::move(provider); }

const Sprite* Sprites::Find(std::string_view name) {
    const Provider& provider = TheProvider();
    // Calling an empty std::function throws, so the provider is tested first.
    return provider && !name.empty() ? provider(name) : nullptr;
}

bool Sprites::SetNative(Image& image, std::string_view name) {
    const Sprite* sprite = Find(name);
    if (!sprite) return false;
    image.sprite = *sprite;
    image.rectTransform().SetSizeDelta(sprite->size);
    return true;
}

}  // namespace mobtown
