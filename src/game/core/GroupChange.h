// What a group's size change tells its listeners (MsgType::GroupSizeChange): the camera zooms
// for the followed group, the statistics count the player's gains, the sound plays the grow cue.
// The figures are copied in, so a listener needs no crowd header to read them.
#pragma once

#include <cstdint>

namespace mobtown {

class LooterAgent;
class LooterBellWether;

enum class GroupChangeKind : int32_t {
    Grown = 0,      ///< a new member came from the pool (stealing, a reward, the start formation)
    Converted = 1,  ///< `member` was won from `other`
    Lost = 2,       ///< `member` was lost to `other`
    Strayed = 3,    ///< members that fell too far behind were dropped; `member` is null
};

struct GroupChange {
    LooterBellWether* group = nullptr;  ///< the group whose size changed
    GroupChangeKind kind = GroupChangeKind::Grown;
    LooterAgent* member = nullptr;
    LooterBellWether* other = nullptr;  ///< the other side of a conversion, else null
    int groupID = 0;
    int groupSize = 0;           ///< members now, the leader not counted
    bool otherIsAnimal = false;  ///< the other side wears an animal skin
    /// A member won by the player\'s crowd whose own grow-cue interval has passed.
    bool growSoundDue = false;
};

}  // namespace mobtown
