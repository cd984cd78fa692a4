// Base of everything that lives in a scene, and the checked reference that outlives a frame.
#pragma once

#include <memory>

namespace mobtown {

class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// True once Destroy was asked for; the object is deleted at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    /// A flag that turns false when this object is deleted. It is made with the object, so the
    /// first reference taken to it (a member's first steal, say) allocates nothing mid-play.
    const std::shared_ptr<bool>& AliveToken() const { return alive_; }

protected:
    friend class Scene;
    bool pendingDestroy_ = false;

private:
    std::shared_ptr<bool> alive_;
};

/// A reference that reads as null once its object is deleted, like a generation-checked id.
/// Holding one costs a shared flag per referenced object, not per reference.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) { Reset(object); }  // NOLINT: implicit by design, like a pointer
    void Reset(T* object = nullptr) {
        ptr_ = object;
        alive_ = object ? object->AliveToken() : nullptr;
    }
    T* Get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace mobtown
