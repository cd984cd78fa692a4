// A host for tests: records every call of the bridge, answers from a table, and raises the
// callbacks a phone host would.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/Platform.h"
#include "game/platform/PlatformHost.h"

namespace mobtown {

class ScriptedHost : public PlatformHost {
public:
    struct Record {
        std::string method;
        std::vector<HostValue> args;
    };
    /// Every call, in order.
    std::vector<Record> calls;
    /// The answer of each method by name; a method not listed answers nothing.
    std::map<std::string, HostValue, std::less<>> answers;

    HostValue Call(std::string_view method, std::span<const HostValue> args) override {
        calls.push_back({std::string(method), {args.begin(), args.end()}});
        auto it = answers.find(method);
        return it == answers.end() ? HostValue{} : it->second;
    }

    /// Calls the bridge object back, as the phone host does (delivered between frames).
    static void Raise(std::string_view method, std::optional<std::string> argument = std::string()) {
        Platform::SendMessage(Platform::kObjectName, method, std::move(argument));
    }

    int CountOf(std::string_view method) const {
        int n = 0;
        for (const Record& r : calls) n += r.method == method;
        return n;
    }

    /// The three texts of every analytics event sent, in order.
    std::vector<std::vector<std::string>> Events() const {
        std::vector<std::vector<std::string>> events;
        for (const Record& r : calls) {
            if (r.method != "flurryLogEventMap") continue;
            std::vector<std::string> texts;
            for (const HostValue& v : r.args)
                texts.push_back(std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                                       : "<not a text>");
            events.push_back(std::move(texts));
        }
        return events;
    }

    /// A fresh bridge with a scripted host behind it; the bridge keeps it until Platform::Reset.
    static std::shared_ptr<ScriptedHost> Install() {
        Platform::Reset();
        auto host = std::make_shared<ScriptedHost>();
        Platform::InstallHost(host);
        Platform::Init();
        return host;
    }
};

}  // namespace mobtown
