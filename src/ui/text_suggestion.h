// @file The language the current tab's text suggests, among the running host's languages.
#pragma once

#include <string>

namespace glyphora {

struct TextSuggestion {
    // The catalogue's name, as the host names it (Markdown in the host's current mode); empty
    // when the detector finds none or the host lacks it.
    std::u16string name;
    // Named outright by a sign in the text (a shebang, a JSON value, ...), not guessed.
    bool declared = false;
    // The detector's runner-up when it came close to `name`, as the host names it; empty when
    // none came close or the host lacks it.
    std::u16string runnerUp;
};

// What the detector finds in the current tab's first bytes.
TextSuggestion suggestionForCurrentTab();

} // namespace glyphora
