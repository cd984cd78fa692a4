// The slot in which a drawing device keeps its own copy of a mesh, texture or render target.
// Devices make it lazily on first draw, so meshes and materials can be built without a device.
#pragma once

#include <cstdint>
#include <memory>

namespace mobtown {

/// What a device stores for one resource (buffers, texture names); device-specific subclasses.
class DeviceResource {
public:
    virtual ~DeviceResource() = default;
    /// The resource version the copy was made from; a newer version asks for an upload.
    uint32_t uploadedVersion = 0;
};

/// Held by a resource; the device fills it. Copying a resource never copies its device slot.
class DeviceSlot {
public:
    DeviceSlot() = default;
    DeviceSlot(const DeviceSlot&) {}
    DeviceSlot& operator=(const DeviceSlot&) { return *this; }
    DeviceResource* Get() const { return resource_.get(); }
    void Set(std::unique_ptr<DeviceResource> r) const { resource_ = std::move(r); }
    void Reset() const { resource_.reset(); }

private:
    mutable std::unique_ptr<DeviceResource> resource_;
};

}  // namespace mobtown
