// What leaders and members of a crowd share: the host looter, the room the body is in, the
// protection time after a conversion and the shown model.
#pragma once

#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class Looter;
class RoomField;
class Skin;
class Transform;

class LooterBehaviorBase : public AdvanceComponent {
public:
    /// The looter on the same object, found at creation.
    Looter* Host = nullptr;
    /// The room area the body is inside, or null.
    RoomField* CurrentRoomField = nullptr;
    /// Game seconds until which the body may not act in contacts.
    double convertOverTime = 0.0;
    Transform* ShowModelRoot = nullptr;
    /// The loaded model from the skin factory, or null.
    Skin* showModel = nullptr;

    virtual bool IsBellWether() const { return false; }
    /// Back to the state of a fresh body: it may act in contacts at once.
    virtual void Reset();
    /// Reloads the shown model for a skin and bag.
    virtual void ChangeShowModel(int skinID, int bagID, bool withAppearAnim);

    void Awake() override;

    void ChangeRoomField(RoomField* room, bool isEnter) { CurrentRoomField = isEnter ? room : nullptr; }
    bool IsInRoom() const { return CurrentRoomField != nullptr; }
    double ConvertOverTime() const { return convertOverTime; }
    void ChangeBag(int bagID);

    /// Returns the loaded model to its pool.
    void UnloadingSkin();
    /// Takes a model for the skin from the skin factory, with the bag, under ShowModelRoot.
    void LoadingSkin(int skinID, int bagID, bool withAppearAnim);
};

}  // namespace mobtown
