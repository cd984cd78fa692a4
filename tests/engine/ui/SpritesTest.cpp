// Sprites by name: the provider answers, an image takes the sprite at its natural size, and an
// unknown name or a missing provider leaves the image alone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"

namespace mobtown {
namespace {

TEST(Sprites, AnImageTakesANamedSpriteAtItsNaturalSizeAndAnUnknownNameChangesNothing) {
    Sprite badge;
    badge.size = {48, 40};
    badge.uv = {0.25f, 0, 0.5f, 1};
    Sprites::SetProvider([&](std::string_view name) { return name == "Icon/Badge" ? &badge : nullptr; });

    Scene scene;
    Image* image = RectTransform::Create(scene, "Icon")->gameObject().AddComponent<Image>();
    image->rectTransform().SetSizeDelta({10, 10});
    EXPECT_EQ(Sprites::Find("Icon/Badge"), &badge);
    EXPECT_EQ(Sprites::Find(""), nullptr);

    EXPECT_FALSE(Sprites::SetNative(*image, "Icon/Other"));
    EXPECT_EQ(image->rectTransform().sizeDelta().x, 10);
    EXPECT_EQ(image->sprite.size.x, 1) << "the image keeps its own sprite";

    EXPECT_TRUE(Sprites::SetNative(*image, "Icon/Badge"));
    EXPECT_EQ(image->rectTransform().sizeDelta().x, 48);
    EXPECT_EQ(image->rectTransform().sizeDelta().y, 40);
    EXPECT_EQ(image->sprite.uv.x, 0.25f);

    Sprites::SetProvider({});
    EXPECT_EQ(Sprites::Find("Icon/Badge"), nullptr) << "no provider, no sprite";
}

}  // namespace
}  // namespace mobtown
