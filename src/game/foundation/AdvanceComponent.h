// Base of most game components: caches its own transform (and, on UI objects, its rectangle
// transform) and rigid body so that code running every frame does not look them up again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"

namespace mobtown {

class AdvanceComponent : public Component {
public:
    /// The transform of this component's object (looked up again whenever the cache is empty).
    Transform* mTransform() {
        if (!_mTransform) _mTransform = &transform();
        return _mTransform;
    }

    /// The rectangle transform of this component's UI object, or none for an object with a plain
    /// transform (looked up again whenever the cache is empty).
    RectTransform* mRectTransform() {
        if (!_mRectTransform) _mRectTransform = RectTransform::Of(gameObject());
        return _mRectTransform;
    }

    /// The rigid body on this component's object. Looked up once, on the first read; the answer
    /// is kept, none included, so a body added later is not seen. Reads as none once that body
    /// is destroyed.
    Rigidbody* mRigidbody() {
        if (_firstGet) {
            _firstGet = false;
            _mRigidbody.Reset(GetComponent<Rigidbody>());
        }
        return _mRigidbody.Get();
    }

    /// World position of this component's object.
    Vec3 Position() { return mTransform()->position(); }
    void SetPosition(Vec3 position) { mTransform()->SetPosition(position); }

protected:
    Transform* _mTransform = nullptr;  // a transform lives exactly as long as its object
    RectTransform* _mRectTransform = nullptr;
    WeakRef<Rigidbody> _mRigidbody;
    bool _firstGet = true;
};

}  // namespace mobtown
