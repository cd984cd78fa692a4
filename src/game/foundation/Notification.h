// A notification without arguments that several listeners can subscribe to.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace mobtown {

class Notification {
public:
    using Listener = std::function<void()>;

    /// Subscribes `listener`; the returned handle removes it again.
    int Add(Listener listener) {
        listeners_.push_back({++lastHandle_, std::move(listener)});
        return lastHandle_;
    }
    void Remove(int handle) {
        for (auto& entry : listeners_)
            if (entry.handle == handle) entry.listener = nullptr;  // compacted on the next Invoke
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const {
        for (const auto& entry : listeners_)
            if (entry.listener) return false;
        return true;
    }

    /// Calls every listener in subscription order. Listeners added during the call wait for the
    /// next one; listeners removed during the call are not called.
    /// A listener may clear the list or raise the notification again; removed entries are
    /// compacted only by the outermost call, so no walk sees the list shift under it.
    void Invoke() {
        const size_t n = listeners_.size();
        ++depth_;
        for (size_t i = 0; i < n && i < listeners_.size(); ++i)
            if (listeners_[i].listener) {
                Listener call = listeners_[i].listener;  // survives the listener removing itself
                call();
            }
        if (--depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.listener; });
    }

private:
    struct Entry {
        int handle;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int lastHandle_ = 0;
    int depth_ = 0;
};

}  // namespace mobtown
