// @file The language the current tab's text suggests, among the running host's languages.
#pragma once

#include <string>

namespace glyphora {

// The catalogue's name of the language the detector finds in the current tab's first bytes,
// as the host names it (Markdown in the host's current mode); empty when it finds none or the
// host lacks it.
std::u16string suggestionForCurrentTab();

} // namespace glyphora
