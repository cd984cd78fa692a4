/*
 * Settles both A/B groups on the first query of either and keeps them until Reset.
 */
#include "game/core/ABTest.h"

#include "engine/core/Log.h"

namespace mobtown {

void ABTest::Init() {
    if (hasInit_) return;
    // Set before the host is asked, so a host that queries a group does not recurse.
    hasInit_ = true;
    curType_ = ABType::B;
    funABType_ = !host_ || host_() != 0 ? ABType::B : ABType::A;
    Log::Info("Cur abtest gameplay is {0}", funABType_ == ABType::B ? "B" : "A");
}

ABType ABTest::CurABType() {
    Init();
    return curType_;
}

ABType ABTest::FunABType() {
    Init();
    return funABType_;
}

void ABTest::Reset() {
    hasInit_ = false;
    host_ = {};
}

}  // namespace mobtown
