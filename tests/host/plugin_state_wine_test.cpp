// @file The plug-in's state record as the module starts with it: the texts it shows first.
#include "host/plugin_state.h"

#include <gtest/gtest.h>

namespace glyphora {
namespace {

TEST(PluginStateTest, TheTextsInUseAreEnglishUntilAnotherIsTaken) {
    EXPECT_EQ(&uiTexts(), &englishTexts());
    useTranslation(translationFor("korean.xml"));
    EXPECT_STREQ(uiTexts().fileName, "korean.xml");
    useTranslation(englishTexts());
    EXPECT_EQ(&uiTexts(), &englishTexts());
}

} // namespace
} // namespace glyphora
