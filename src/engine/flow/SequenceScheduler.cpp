// Timed sequences: starting, resuming in the after-update phase, and stopping with the owner.
#include "engine/flow/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace mobtown {

namespace detail {
// Holds each started sequence in a slot and runs it in steps, from one wait to the next. Start
// runs the first step at once; after that the scene's after-update hook calls Resume, which walks
// order_ and steps the sequences whose wait is over, ending those whose owner is gone. Handles and
// order_ entries carry the slot's generation, which tells them apart from a later sequence in the
// same slot. Stopping a sequence while it executes only flags it, and Step ends it once control
// returns.
int64_t CurrentFrame() { return Time::frameCount(); }
double CurrentGameTime() { return Time::time(); }
double CurrentRealTime() { return Time::realtimeSinceStartup(); }
}  // namespace detail

namespace {
// Frame deltas are floats summed into a double; this keeps "1 s = 30 headless frames" exact.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

bool SequenceHandle::IsRunning() const {
    SequenceScheduler* s = scheduler_.Get();
    return s && s->IsRunning(*this);
}

SequenceScheduler::SequenceScheduler(Scene& scene) {
    scene.AddAfterUpdateHook([this] { Resume(); });
}

SequenceScheduler::~SequenceScheduler() {
    // The slot is emptied before the frame is destroyed, so a destructor in the frame that stops
    // this same sequence finds no coroutine to destroy a second time.
    for (Slot& s : slots_)
        if (s.inUse && s.coroutine) std::exchange(s.coroutine, {}).destroy();
}

uint32_t SequenceScheduler::Acquire() {
    if (!freeSlots_.empty()) {
        uint32_t i = freeSlots_.back();
        freeSlots_.pop_back();
        return i;
    }
    slots_.emplace_back();
    return static_cast<uint32_t>(slots_.size() - 1);
}

void SequenceScheduler::Release(uint32_t i) {
    Slot& s = slots_[i];
    s.coroutine = {};
    s.owner.Reset();
    s.inUse = false;
    s.running = false;
    s.stopRequested = false;
    // Makes old handles and order_ entries stale: one holding generation 4 no longer matches once
    // the slot is at 5.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // 0 means "no sequence" in a handle
    freeSlots_.push_back(i);
}

void SequenceScheduler::End(uint32_t i) {
    Sequence::Handle h = slots_[i].coroutine;
    // Free the slot first: the frame's destructors may start or stop sequences.
    Release(i);
    if (h) h.destroy();
}

bool SequenceScheduler::OwnerGone(const Slot& s) const {
    const Component* c = s.owner.Get();
    if (!c || c->IsPendingDestroy()) return true;
    const GameObject& go = c->gameObject();
    // The count catches an object switched off and on again between two checks: it is active now,
    // but the sequence still ends.
    return go.IsPendingDestroy() || !go.activeInHierarchy() || go.deactivationCount() != s.ownerDeactivations;
}

bool SequenceScheduler::WaitOver(const SequenceWait& w) const {
    // Holds for every kind of wait, so even Seconds{0} lasts until a later frame.
    if (Time::frameCount() <= w.suspendedFrame) return false;
    switch (w.kind) {
        case SequenceWait::Kind::None:
        case SequenceWait::Kind::Frame:
            return true;
        case SequenceWait::Kind::GameTime:
            // With until = 1.0, a clock at 0.999995 already counts as there, since the sum is
            // 1.000005.
            return Time::time() + kTimeTolerance >= w.until;
        case SequenceWait::Kind::RealTime:
            return Time::realtimeSinceStartup() + kTimeTolerance >= w.until;
        case SequenceWait::Kind::Condition:
            return w.test(w.testContext);
    }
    return true;
}

std::exception_ptr SequenceScheduler::Step(uint32_t i) {
    Sequence::Handle h = slots_[i].coroutine;
    Sequence::Handle leaf = h.promise().leaf;  // the innermost awaited sequence waits, not h
    // An awaitable of another kind leaves "None": it then resumes on the next frame.
    leaf.promise().wait = SequenceWait{SequenceWait::Kind::None, Time::frameCount()};
    // While this is set, Stop and StopAll only flag the slot, as a coroutine must not be destroyed
    // while it executes.
    slots_[i].running = true;
    leaf.resume();  // may start sequences, so slots_ may have grown: index again below
    slots_[i].running = false;
    // Copied out before End destroys the promise that holds it. A failure inside an awaited
    // sequence arrives here only if the outer ones let it through.
    std::exception_ptr failure = h.promise().failure;
    if (h.done() || slots_[i].stopRequested || OwnerGone(slots_[i])) End(i);
    return failure;
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence) return {};
    const GameObject& go = owner.gameObject();
    if (owner.IsPendingDestroy() || go.IsPendingDestroy() || !go.activeInHierarchy()) {
        Log::Warning("Sequence not started: object '{0}' is inactive", go.name());
        return {};
    }
    uint32_t i = Acquire();
    Slot& s = slots_[i];
    s.coroutine = sequence.Release();
    s.owner.Reset(&owner);
    s.ownerDeactivations = go.deactivationCount();
    s.inUse = true;
    // Made before the first step, which may already end the sequence and release the slot; the
    // caller then gets a handle that reports not running.
    SequenceHandle handle(this, i, s.generation);
    // Listed before the first step, so sequences started during that step come after this one in
    // order_.
    order_.push_back({i, s.generation});
    // A failure before the first wait reaches the caller of Start; later ones come out of Resume.
    if (std::exception_ptr failure = Step(i)) std::rethrow_exception(failure);
    return handle;
}

bool SequenceScheduler::IsRunning(const SequenceHandle& handle) const {
    if (handle.scheduler_.Get() != this || handle.generation_ == 0 || handle.slot_ >= slots_.size())
        return false;
    const Slot& s = slots_[handle.slot_];
    return s.inUse && s.generation == handle.generation_ && !s.stopRequested;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    if (!IsRunning(handle)) return;
    Slot& s = slots_[handle.slot_];
    if (s.running) {
        s.stopRequested = true;  // its frame is executing: end it when it suspends
        return;
    }
    // Destroying the outermost frame takes the awaited inner ones with it, through the Awaiter
    // each outer frame holds.
    End(handle.slot_);
}

void SequenceScheduler::StopAll(const Component& owner) {
    // Indexes and reads the size anew each time, because End runs destructors that may start
    // sequences and grow slots_.
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.inUse || s.stopRequested || s.owner.Get() != &owner) continue;
        if (s.running)
            s.stopRequested = true;
        else
            End(i);
    }
}

int SequenceScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                          [](const Slot& s) { return s.inUse && !s.stopRequested; }));
}

void SequenceScheduler::Resume() {
    // Only the after-update hook resumes; a sequence asking for it from inside is a slip.
    if (!MOBTOWN_CHECK(!resuming_, "sequences resumed from inside a resuming sequence")) return;
    resuming_ = true;
    std::exception_ptr firstFailure;
    // Sequences started during this pass ran up to their first wait already; they wait for later.
    const size_t count = order_.size();
    for (size_t k = 0; k < count; ++k) {
        // A copy, since Step may start sequences that append to order_.
        const Entry e = order_[k];
        const Slot& s = slots_[e.slot];
        if (!s.inUse || s.generation != e.generation) continue;
        if (OwnerGone(s)) {
            End(e.slot);
            continue;
        }
        // The innermost sequence holds the wait; the outer ones are suspended on their inner ones.
        if (!WaitOver(s.coroutine.promise().leaf.promise().wait)) continue;
        std::exception_ptr failure = Step(e.slot);
        if (failure && !firstFailure) firstFailure = failure;
    }
    // Entries are removed only after the loop, so its indices stay valid. This also clears those
    // of sequences stopped since the last pass.
    std::erase_if(order_, [this](const Entry& e) {
        return !slots_[e.slot].inUse || slots_[e.slot].generation != e.generation;
    });
    resuming_ = false;
    // One failure does not keep the others from their step. The first is thrown on after resuming_
    // is cleared, or the next pass would be refused; later ones are dropped.
    if (firstFailure) std::rethrow_exception(firstFailure);
}

SequenceScheduler& SequencesOf(const Component& owner) {
    return owner.gameObject().scene().Extension<SequenceScheduler>();
}

SequenceHandle StartSequence(Component& owner, Sequence sequence) {
    return SequencesOf(owner).Start(owner, std::move(sequence));
}

void StopSequence(const SequenceHandle& handle) {
    if (SequenceScheduler* s = handle.scheduler_.Get()) s->Stop(handle);
}

void StopAllSequences(const Component& owner) {
    // Without a scheduler in the scene there is nothing to stop.
    if (SequenceScheduler* s = owner.gameObject().scene().FindExtension<SequenceScheduler>())
        s->StopAll(owner);
}

}  // namespace mobtown
