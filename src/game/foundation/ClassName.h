// The plain name of a C++ class ("GameController"), for messages that name a component's class.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace mobtown {

/// The demangled name of `T` without its namespaces: "mobtown::LooterManager" reads "LooterManager".
/// Namespaces inside template arguments stay ("Pool<mobtown::ConvertFX, ...>" keeps its arguments).
template <typename T>
const std::string& ClassName() {
    static const std::string name = [] {
        int status = 0;
        char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string full = status == 0 && raw ? raw : typeid(T).name();
        std::free(raw);
        // Cut at the last "::" outside of template brackets.
        size_t cut = 0;
        int depth = 0;
        for (size_t i = 0; i + 1 < full.size(); ++i) {
            if (full[i] == '<')
                ++depth;
            else if (full[i] == '>')
                --depth;
            else if (depth == 0 && full[i] == ':' && full[i + 1] == ':')
                cut = i + 2;
        }
        return full.substr(cut);
    }();
    return name;
}

}  // namespace mobtown
