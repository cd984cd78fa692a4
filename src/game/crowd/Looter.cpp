/*
 * Answers questions about a body's crowd through the behaviour on the same object, and settles
 * contacts between crowds. Group values are read from the leader that BellWether finds, with
 * neutral results when there is none. A contact, reported by a leader's own body or by a carrying
 * body, runs through DealCollision to DealContact, which moves a touched member to the larger
 * group or eliminates a touched leader without members.
 */
#include "game/crowd/Looter.h"

#include "engine/core/Check.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "game/core/Messenger.h"
#include "game/crowd/LooterAgent.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/data/DataManager.h"

namespace mobtown {

// A failed search stores null, so the next call searches again until a behaviour is there.
LooterBehaviorBase* Looter::FindBehavior() const {
    behavior_ = GetComponent<LooterBehaviorBase>();
    return behavior_;
}

Vec3 Looter::BagPos() const { return BagHookTrans ? BagHookTrans->position() : transform().position(); }

bool Looter::IsBellWether() const { return LooterBehavior() && LooterBehavior()->IsBellWether(); }

// The casts are unchecked: a behaviour that answers true to IsBellWether must be a
// LooterBellWether, and one that answers false must be a LooterAgent.
LooterBellWether* Looter::BellWether() const {
    LooterBehaviorBase* b = LooterBehavior();
    if (!b) return nullptr;
    if (b->IsBellWether()) return static_cast<LooterBellWether*>(b);
    return static_cast<LooterAgent*>(b)->bellWether;
}

// Having no leader gives -1 because 0 is a real group.
int Looter::GroupID() const {
    LooterBellWether* leader = BellWether();
    return leader ? leader->GroupID : -1;
}

int Looter::GroupSize() const {
    LooterBellWether* leader = BellWether();
    return leader ? leader->GroupSize() : 0;
}

const SkinSetting* Looter::SkinData() const {
    if (!skinData_) skinData_ = DataManager::SkinData();
    return skinData_;
}

Color Looter::RepresentColor() const {
    const LooterBellWether* leader = BellWether();
    const SkinSetting* skins = SkinData();
    return leader && skins ? skins->GetRepresentColor(leader->SkinID) : Color::White();
}

void Looter::Steal(float value) {
    if (LooterBellWether* leader = BellWether()) leader->Steal(value);
}

// The exact end time already passes, so a body whose Reset set convertOverTime to the current time
// may act at once.
bool Looter::CanAttack() const {
    LooterBehaviorBase* b = LooterBehavior();
    return b && Time::time() >= b->convertOverTime;
}

void Looter::DealCollision(const Collision& other) {
    if (other.collider) DealContact(other.collider->gameObject());
}

// The protection and tag tests come first, so an object without the tag costs no cache lookup.
// Contacts within one crowd end at the comparison of the two leaders.
void Looter::DealContact(GameObject& touched) {
    if (!CanAttack()) return;
    if (!touched.CompareTag("Fight")) return;
    LooterManager* manager = LooterManager::Instance();
    if (!MOBTOWN_CHECK(manager, "a crowd contact without a crowd manager in the scene")) return;
    Looter* other = manager->GetLooterFromCache(touched, LooterManager::LooterCacheType::pvp);
    if (!other) return;
    LooterBellWether* mine = BellWether();
    LooterBellWether* theirs = other->BellWether();
    if (!mine || !theirs || mine == theirs) return;

    // Sizes leave the leaders out: 6 members against 5 win the touched one.
    if (!other->IsBellWether()) {
        // The larger group takes the member; with equal sizes nobody changes sides.
        if (GroupSize() > other->GroupSize()) other->Enroll(mine);
        return;
    }
    // Several of our bodies may touch the same lone leader within one step: only the first
    // contact eliminates it and pays the ten members.
    if (theirs->hasKilled || mine->hasKilled) return;
    // Two lone leaders do nothing to each other, since the winning side needs at least one member.
    if (theirs->GroupSize() == 0 && GroupSize() >= 1) {
        Messenger::Broadcast(MsgType::ConvertBurst, theirs->transform().position(), true);
        mine->KillPlayer(*theirs);
        mine->AddNewMember(10, false);
    }
}

void Looter::Enroll(LooterBellWether* groupLeader) {
    LooterBehaviorBase* b = LooterBehavior();
    if (b && !b->IsBellWether()) static_cast<LooterAgent*>(b)->Enroll(groupLeader);
}

void Looter::AnimRun() {
    if (LooterBakedAnimator) LooterBakedAnimator->Play(1);
}

void Looter::AnimIdle() {
    if (LooterBakedAnimator) LooterBakedAnimator->Play(0);
}

void Looter::OnCollisionEnter(const Collision& collision) {
    if (IsBellWether()) DealCollision(collision);
}

}  // namespace mobtown
