// The look of the town's things: one renderer per thing on a child "Look" object, a shape and a
// flat colour by kind. Until the town's own low-poly shapes exist every kind is a box of its size.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace mobtown {
class GameObject;
class Material;
class Mesh;
}  // namespace mobtown

namespace mobtown::content {

class TownLooks {
public:
    /// Gives `go` the look of a `kind` thing of `size` metres standing on its origin.
    void Add(GameObject& go, std::string_view kind, Vec3 size);

private:
    std::shared_ptr<Mesh> box_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace mobtown::content
