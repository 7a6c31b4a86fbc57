// @file Keeps exceptions inside the module: one that unwound into the host would end the editor.
#pragma once

#include <utility>

namespace glyphora {

// Runs `body` and returns what it returns, or `fallback` when it throws.
template <typename Result, typename Body>
Result withoutExceptions(Result fallback, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return fallback;
    }
}

// Runs `body`; whatever it throws ends there.
template <typename Body> void withoutExceptions(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}

} // namespace glyphora
