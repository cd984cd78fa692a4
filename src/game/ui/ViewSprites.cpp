/*
 * Passes sprite names to one look-up function shared by the whole program and copies the sprite
 * found into an image.
 */
#include "game/ui/ViewSprites.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace mobtown::ViewSprites {

namespace {
Lookup& Current() {
    // Built on the first call, so SetLookup works even during static initialisation.
    static Lookup lookup;
    return lookup;
}
}  // namespace

void SetLookup(Lookup lookup) { Current() = std::move(lookup); }

const Sprite* Find(std::string_view name) {
    const Lookup& lookup = Current();
    // Calling an empty std::function would throw, so it is tested first.
    return lookup ? lookup(name) : nullptr;
}

bool SetIcon(Image& image, std::string_view name, bool nativeSize) {
    const Sprite* sprite = Find(name);
    if (!sprite) {
        Log::Warning("no sprite named \"{0}\" for {1}", name, image.gameObject().name());
        return false;
    }
    image.sprite = *sprite;
    if (nativeSize) image.rectTransform().SetSizeDelta(sprite->size);
    return true;
}

}  // namespace mobtown::ViewSprites
