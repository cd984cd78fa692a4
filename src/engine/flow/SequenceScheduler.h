// The per-scene scheduler that runs timed sequences on behalf of their owner components.
//
// A sequence runs at once, up to its first wait, when it is started; afterwards it resumes in the
// frame's after-update phase (after Update, before LateUpdate). It stops for good - its frame is
// destroyed and it never resumes - when it is stopped by handle, when all of its owner's sequences
// are stopped, or when the owner's object stops being active in the hierarchy or the owner is
// destroyed. Reactivating the object does not bring a stopped sequence back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/flow/Sequence.h"

namespace mobtown {

class SequenceScheduler;

/// Names one started sequence. Copyable; stale once the sequence ends (generation-checked), and
/// harmless after its scene is gone.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class SequenceScheduler;
    friend void StopSequence(const SequenceHandle& handle);
    SequenceHandle(SequenceScheduler* s, uint32_t slot, uint32_t generation)
        : scheduler_(s), slot_(slot), generation_(generation) {}
    WeakRef<SequenceScheduler> scheduler_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0: no sequence
};

class SequenceScheduler : public SceneExtension, public Object {
public:
    explicit SequenceScheduler(Scene& scene);
    ~SequenceScheduler() override;

    /// Runs `sequence` up to its first wait and keeps it for later frames. Returns a handle that is
    /// already not running when the sequence ended at once, when `sequence` is empty, or when the
    /// owner's object is inactive (a warning is logged: such a sequence never starts).
    SequenceHandle Start(Component& owner, Sequence sequence);
    /// Stops the sequence; does nothing for a finished, stopped or empty handle. A sequence may
    /// stop itself: it then ends at its next wait.
    void Stop(const SequenceHandle& handle);
    /// Stops every sequence of `owner`.
    void StopAll(const Component& owner);
    bool IsRunning(const SequenceHandle& handle) const;
    /// Sequences started and not yet ended.
    int RunningCount() const;

    /// The after-update phase: resumes every sequence whose wait is over. Registered with the scene;
    /// called from inside a resuming sequence it fails a check and does nothing.
    void Resume();

private:
    struct Slot {
        Sequence::Handle coroutine;
        WeakRef<Component> owner;
        uint32_t ownerDeactivations = 0;
        uint32_t generation = 1;
        bool inUse = false;
        bool running = false;        // inside resume() right now
        bool stopRequested = false;  // stopped while running: ended when it next suspends
    };

    uint32_t Acquire();
    void Release(uint32_t slot);
    bool OwnerGone(const Slot& s) const;
    bool WaitOver(const SequenceWait& w) const;
    /// Resumes the slot's coroutine once and ends it if it finished or was stopped meanwhile;
    /// returns what the sequence threw, if anything.
    std::exception_ptr Step(uint32_t slot);
    /// Takes the slot's sequence out and destroys its frame.
    void End(uint32_t slot);

    struct Entry {
        uint32_t slot;
        uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Entry> order_;  // started sequences in order of start; resumed in this order
    bool resuming_ = false;
};

/// The scene's scheduler (made on first use) for sequences of `owner`.
SequenceScheduler& SequencesOf(const Component& owner);
SequenceHandle StartSequence(Component& owner, Sequence sequence);
void StopSequence(const SequenceHandle& handle);
void StopAllSequences(const Component& owner);

}  // namespace mobtown
