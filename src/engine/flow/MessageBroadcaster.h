// The typed message broadcaster: game-wide events announced by key to (receiver, operation) pairs.
//
//     MessageBroadcaster<MsgType>::AddListener(MsgType::PointGain, this, &CoinLabel::OnGain);
//     MessageBroadcaster<MsgType>::Broadcast(MsgType::PointGain, 25);
//
// Rules: each key has one listener signature (no argument up to three); listeners of a key are
// called in order of addition, synchronously, and a broadcast calls exactly those registered when
// it starts, even if a listener adds or removes listeners meanwhile. Removing takes away the most
// recently added equal (receiver, operation) pair; a key's entry goes with its last listener.
// A signature mismatch is a programmer fault and throws std::logic_error naming the key (through
// an ADL `ToString(key)`) and the signatures. Main thread only. A broadcast allocates nothing once
// the nesting depth it reaches has been seen before.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace mobtown {

namespace broadcaster_detail {

/// A readable name of T as the compiler spells it, without namespace prefixes of ours.
template <typename T>
std::string TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... TypeName() [with T = int; ...]"
    size_t from = f.find("T = ");
    if (from == std::string_view::npos) return "?";
    from += 4;
    size_t to = f.find_first_of(";]", from);
    std::string name(f.substr(from, to - from));
    for (std::string_view noise : {"mobtown::", "{anonymous}::", "(anonymous namespace)::"})
        for (size_t at; (at = name.find(noise)) != std::string::npos;) name.erase(at, noise.size());
    return name;
}

/// One listener signature; its address is its identity, its name is built only for error messages.
struct Signature {
    std::string (*name)();
};

template <typename... A>
std::string SignatureName() {
    std::string out = "void(";
    bool first = true;
    ((out += (first ? "" : ", "), out += TypeName<A>(), first = false), ...);
    return out + ")";
}

template <typename... A>
inline constexpr Signature kSignature{&SignatureName<A...>};

template <typename... A>
const Signature* SignatureOf() {
    return &kSignature<std::decay_t<A>...>;
}

template <typename A>
inline constexpr bool kPassable = !std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>;

}  // namespace broadcaster_detail

template <typename Key>
class MessageBroadcaster {
public:
    /// Appends (receiver, operation) to the chain of `key`. Throws std::logic_error when the key's
    /// listeners have another signature.
    template <typename R, typename... A>
    static void AddListener(Key key, R* receiver, void (R::*operation)(A...)) {
        Check<A...>();
        Listener l = Make(receiver, operation);
        Entry* e = Find(key);
        if (!e) {
            entries_.push_back(Entry{key, l.signature, {}});
            e = &entries_.back();
        } else if (e->signature != l.signature) {
            throw std::logic_error(fmt::format(
                "Cannot add a listener to {0}: the listener has signature {1}, the listeners of {0} have {2}",
                ToString(key), l.signature->name(), e->signature->name()));
        }
        e->chain.push_back(l);
    }

    /// Takes the most recently added registration of (receiver, operation) out of the chain of
    /// `key`; does nothing when the key has no entry or the pair is not registered. Throws
    /// std::logic_error when the key's listeners have another signature.
    template <typename R, typename... A>
    static void RemoveListener(Key key, R* receiver, void (R::*operation)(A...)) {
        Check<A...>();
        Entry* e = Find(key);
        if (!e) return;
        Listener l = Make(receiver, operation);
        if (e->signature != l.signature) {
            throw std::logic_error(
                fmt::format("Cannot remove a listener from {0}: the listener has signature {1}, the "
                            "listeners of {0} have {2}",
                            ToString(key), l.signature->name(), e->signature->name()));
        }
        auto latest =
            std::find_if(e->chain.rbegin(), e->chain.rend(), [&](const Listener& x) { return x == l; });
        if (latest == e->chain.rend()) return;
        e->chain.erase(std::next(latest).base());
        if (e->chain.empty()) Drop(key);
    }

    /// Calls every listener of `key` registered now, in order of addition, with `args`. Nothing
    /// happens when the key has no listener. Throws std::logic_error when the arguments do not
    /// match the listeners' signature.
    template <typename... A>
    static void Broadcast(Key key, const A&... args) {
        static_assert(sizeof...(A) <= 3, "a message carries at most three arguments");
        Entry* e = Find(key);
        if (!e) return;
        const broadcaster_detail::Signature* signature = broadcaster_detail::SignatureOf<A...>();
        if (e->signature != signature) {
            throw std::logic_error(
                fmt::format("Broadcast of {0} with arguments {1} does not match its listeners' {2}",
                            ToString(key), signature->name(), e->signature->name()));
        }
        // Work on a copy so that listeners may change the chain; the copy's buffer is kept per depth.
        if (depth_ == scratch_.size()) scratch_.emplace_back();
        std::vector<Listener>& calls = scratch_[depth_];
        calls.assign(e->chain.begin(), e->chain.end());
        ++depth_;
        struct DepthGuard {
            ~DepthGuard() { --depth_; }
        } guard;
        const std::tuple<const std::decay_t<A>&...> packed(args...);
        for (const Listener& l : calls) l.invoke(l, &packed);
    }

    /// Keeps the listeners of `key` through Cleanup.
    static void MarkAsPermanent(Key key) {
        if (std::find(permanent_.begin(), permanent_.end(), key) == permanent_.end())
            permanent_.push_back(key);
    }
    /// Drops the listeners of every key that is not marked permanent.
    static void Cleanup() {
        std::erase_if(entries_, [](const Entry& e) {
            return std::find(permanent_.begin(), permanent_.end(), e.key) == permanent_.end();
        });
    }

    /// Listeners registered for `key` now; false from HasEntry once its last listener went.
    static int ListenerCount(Key key) {
        const Entry* e = Find(key);
        return e ? static_cast<int>(e->chain.size()) : 0;
    }
    static bool HasEntry(Key key) { return Find(key) != nullptr; }
    /// Forgets every listener and every permanent mark (between tests).
    static void Reset() {
        entries_.clear();
        permanent_.clear();
    }

private:
    struct Listener {
        // An operation pointer of any receiver class, kept as bytes with the receiver it needs.
        using AnyOperation = void (Listener::*)();
        void* receiver = nullptr;
        alignas(AnyOperation) unsigned char operation[sizeof(AnyOperation)] = {};
        const broadcaster_detail::Signature* signature = nullptr;
        void (*invoke)(const Listener&, const void* packedArgs) = nullptr;

        bool operator==(const Listener& o) const {
            return receiver == o.receiver && invoke == o.invoke &&
                   std::memcmp(operation, o.operation, sizeof(operation)) == 0;
        }
    };
    struct Entry {
        Key key;
        const broadcaster_detail::Signature* signature;
        std::vector<Listener> chain;
    };

    template <typename... A>
    static void Check() {
        static_assert(sizeof...(A) <= 3, "a listener takes at most three arguments");
        static_assert((broadcaster_detail::kPassable<A> && ...),
                      "listener arguments are taken by value or by const reference");
    }

    template <typename R, typename... A>
    static Listener Make(R* receiver, void (R::*operation)(A...)) {
        using Operation = void (R::*)(A...);
        static_assert(sizeof(Operation) <= sizeof(typename Listener::AnyOperation),
                      "operation pointers of this receiver class do not fit");
        Listener l;
        l.receiver = receiver;
        std::memcpy(l.operation, &operation, sizeof(Operation));
        l.signature = broadcaster_detail::SignatureOf<A...>();
        l.invoke = [](const Listener& self, const void* packedArgs) {
            Operation op;
            std::memcpy(&op, self.operation, sizeof(Operation));
            R* target = static_cast<R*>(self.receiver);
            const auto& args = *static_cast<const std::tuple<const std::decay_t<A>&...>*>(packedArgs);
            std::apply([&](const auto&... a) { (target->*op)(a...); }, args);
        };
        return l;
    }

    static Entry* Find(Key key) {
        for (Entry& e : entries_)
            if (e.key == key) return &e;
        return nullptr;
    }
    static void Drop(Key key) {
        std::erase_if(entries_, [key](const Entry& e) { return e.key == key; });
    }

    static inline std::vector<Entry> entries_;
    static inline std::vector<Key> permanent_;
    static inline std::deque<std::vector<Listener>> scratch_;  // a deque: growing keeps references
    static inline size_t depth_ = 0;
};

}  // namespace mobtown
