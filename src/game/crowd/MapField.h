// A part of the map whose stolen objects come back: the town's refresh fields are one. The map
// sits below the world's objects, so it knows its fields only through this.
#pragma once

namespace mobtown {

class MapField {
public:
    virtual ~MapField() = default;
    /// Collects the field's objects; once, before the first round.
    virtual void Init() = 0;
    /// Restores the field for a new fill; `gameRoundFirst` at a round's set-up (always low density).
    virtual void Reset(bool gameRoundFirst) = 0;
    /// True when the field may refill now.
    virtual bool CheckRefreshState() = 0;
    /// Refills the field.
    virtual void Refresh() = 0;
};

}  // namespace mobtown
