// @file The stand-in host's tabs: ids above 32 bits, "new N" names, closing, extensions.
#include "stand_in_host/tabs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora::standin {
namespace {

std::vector<std::wstring> labels(const Tabs& tabs) {
    std::vector<std::wstring> result;
    for (const Tab& tab : tabs.open) {
        result.push_back(tabLabel(tab));
    }
    return result;
}

TEST(TabsTest, IdsStartAboveThirtyTwoBitsAndAreNeverReused) {
    Tabs tabs;
    addTab(tabs, L"");
    addTab(tabs, L"a.txt");
    removeTab(tabs, 1);
    addTab(tabs, L"a.txt");
    ASSERT_EQ(tabs.open.size(), 2u);
    EXPECT_EQ(tabs.open[0].id, 0x1'0000'0001u);
    EXPECT_EQ(tabs.open[1].id, 0x1'0000'0003u);
    EXPECT_EQ(findTabById(tabs, 0x1'0000'0003u), &tabs.open[1]);
    EXPECT_EQ(findTabById(tabs, 0x3u), nullptr); // the low 32 bits alone name no tab
}

TEST(TabsTest, FreshTabsTakeTheSmallestFreeNumber) {
    Tabs tabs;
    for (int i = 0; i < 3; ++i) {
        addTab(tabs, L"");
    }
    addTab(tabs, L"new 2"); // a file that happens to be called so does not hold the number
    removeTab(tabs, 1);
    addTab(tabs, L"");
    EXPECT_EQ(labels(tabs), (std::vector<std::wstring>{L"new 1", L"new 3", L"new 2", L"new 2"}));
    EXPECT_EQ(tabs.open[3].fileName, L"");
}

TEST(TabsTest, RemovingKeepsTheCurrentTabOrMovesToTheOneInItsPlace) {
    struct Case {
        std::size_t current;
        std::size_t removed;
        std::wstring currentAfter;
    };
    const Case cases[] = {
        {0, 2, L"a"}, // before the removed one: stays
        {3, 1, L"d"}, // after it: follows its tab
        {1, 1, L"c"}, // the removed one: its right-hand neighbour
        {3, 3, L"c"}, // the removed one and last: the new last
        {2, 9, L"c"}, // no such tab: nothing changes
    };
    for (const Case& c : cases) {
        Tabs tabs;
        for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) {
            addTab(tabs, name);
        }
        tabs.current = c.current;
        removeTab(tabs, c.removed);
        EXPECT_EQ(tabLabel(tabs.open[tabs.current]), c.currentAfter)
            << "current " << c.current << ", removed " << c.removed;
    }
}

TEST(TabsTest, FindsOpenFilesByNameButNeverAFreshTab) {
    Tabs tabs;
    addTab(tabs, L"");
    addTab(tabs, L"Makefile");
    EXPECT_EQ(findTabByName(tabs, L"Makefile"), 1u);
    EXPECT_EQ(findTabByName(tabs, L"makefile"), std::nullopt);
    EXPECT_EQ(findTabByName(tabs, L""), std::nullopt);
}

TEST(TabsTest, ExtensionIsFromTheLastDotOfTheLastPart) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"a.txt", L".txt"},
        {L"archive.tar.gz", L".gz"},
        {L"Makefile", L""},
        {L"", L""},
        {L"C:\\src.d\\Makefile", L""},
        {L"C:/src.d/Makefile", L""},
        {L"dir\\.gitignore", L".gitignore"},
        {L"name.", L"."},
    };
    for (const auto& [name, extension] : cases) {
        EXPECT_EQ(extensionOf(name), extension) << name;
    }
}

} // namespace
} // namespace glyphora::standin
