// The phone host as the bridge sees it: methods called by name with a few plain arguments, each
// answering one plain value. The game never sees past this interface; the program installs the
// desktop host, none, or (in tests) a scripted one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace mobtown {

/// An argument or an answer of a host method: nothing, a bool, a 32- or 64-bit integer, a float
/// or a text.
using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string>;

class PlatformHost {
public:
    virtual ~PlatformHost() = default;
    /// Runs the host method `method` (the names of Platform.h's table) with `args`. A method
    /// without a result answers nothing; an answer of the wrong kind is not trusted (the bridge
    /// takes its fallback and logs it). Called on the main thread only.
    ///
    /// The host answers later through Platform::SendMessage, which the bridge delivers between
    /// frames.
    virtual HostValue Call(std::string_view method, std::span<const HostValue> args) = 0;
};

}  // namespace mobtown
