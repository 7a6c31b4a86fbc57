// @file Long-path forms and the temporaries' names, as tables of paths and names.
#include "core/settings_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphora {
namespace {

// A folder name long enough to take a path past any limit used here.
const std::u16string LONG_PART(240, u'd');

// Paths shorter than the limit come back as given. Longer absolute ones get the extended prefix
// and are normalised first, because Windows takes the text after that prefix literally: forward
// slashes, doubled separators and dot parts have to be resolved beforehand. Relative, rooted,
// device and already extended paths stay unchanged at any length.
TEST(LongPathFormTest, AbsolutePathsFromTheLimitOnTakeTheExtendedForm) {
    const struct {
        const char* label;
        std::u16string path;
        // The length that counts is that of the path as given, not of the result: the row that
        // leaves only the drive passes 3 + 240 + 4 = 247 units and still takes the prefix, though
        // only "C:\" remains after it.
        std::u16string expected;
    } cases[] = {
        {"short drive path", u"C:\\cfg\\Glyphora.ini", u"C:\\cfg\\Glyphora.ini"},
        {"drive path", u"C:\\" + LONG_PART + u"\\Glyphora.ini",
         u"\\\\?\\C:\\" + LONG_PART + u"\\Glyphora.ini"},
        {"forward slashes, doubled and dot parts", u"C:/" + LONG_PART + u"//.\\Glyphora.ini",
         u"\\\\?\\C:\\" + LONG_PART + u"\\Glyphora.ini"},
        {"dot-dot drops the part before", u"C:\\" + LONG_PART + u"\\sub\\..\\Glyphora.ini",
         u"\\\\?\\C:\\" + LONG_PART + u"\\Glyphora.ini"},
        {"dot-dot stops at the drive", u"C:\\..\\..\\" + LONG_PART, u"\\\\?\\C:\\" + LONG_PART},
        {"only the drive is left", u"C:\\" + LONG_PART + u"\\..\\", u"\\\\?\\C:\\"},
        {"trailing separator", u"c:\\" + LONG_PART + u"\\", u"\\\\?\\c:\\" + LONG_PART},
        {"UNC path", u"\\\\server\\share\\" + LONG_PART,
         u"\\\\?\\UNC\\server\\share\\" + LONG_PART},
        {"dot-dot stops at the share", u"\\\\server\\share\\..\\" + LONG_PART,
         u"\\\\?\\UNC\\server\\share\\" + LONG_PART},
        {"already extended", u"\\\\?\\C:\\" + LONG_PART + u"\\.\\x",
         u"\\\\?\\C:\\" + LONG_PART + u"\\.\\x"},
        {"device form", u"\\\\.\\C:\\" + LONG_PART, u"\\\\.\\C:\\" + LONG_PART},
        {"relative", u"cut\\" + LONG_PART + LONG_PART, u"cut\\" + LONG_PART + LONG_PART},
        {"relative to the drive's folder", u"C:" + LONG_PART + LONG_PART,
         u"C:" + LONG_PART + LONG_PART},
        {"rooted on the current drive", u"\\" + LONG_PART + LONG_PART,
         u"\\" + LONG_PART + LONG_PART},
        {"server without a share", u"\\\\" + LONG_PART + LONG_PART,
         u"\\\\" + LONG_PART + LONG_PART},
    };
    for (const auto& c : cases) {
        // A limit of 100 lies well below the 240 units of LONG_PART, so the first row alone stays
        // under it.
        EXPECT_EQ(longPathForm(c.path, 100), c.expected) << c.label;
    }
}

// The limit is the first length that no longer fits, so the form changes at length >= limit. An
// off-by-one here would leave a path of exactly 260 units in its plain form.
TEST(LongPathFormTest, TheFormStartsExactlyAtTheLimit) {
    // "C:\" and a name: 259 units fit a file function, 260 do not.
    const std::u16string fits = u"C:\\" + std::u16string(FILE_PATH_LIMIT - 4, u'n');
    // One unit more than `fits`: 3 + 256 + 1 = 260.
    const std::u16string reaches = fits + u"n";
    EXPECT_EQ(longPathForm(fits, FILE_PATH_LIMIT), fits);
    EXPECT_EQ(longPathForm(reaches, FILE_PATH_LIMIT), u"\\\\?\\" + reaches);
    // A folder of 248 units is too long for CreateDirectoryW though a file of that length fits.
    const std::u16string folder = u"C:\\" + std::u16string(DIRECTORY_PATH_LIMIT - 3, u'f');
    // The same 248 units give two answers, so a caller has to pass the limit of the function it is
    // about to call.
    EXPECT_EQ(longPathForm(folder, FILE_PATH_LIMIT), folder);
    EXPECT_EQ(longPathForm(folder, DIRECTORY_PATH_LIMIT), u"\\\\?\\" + folder);
}

// A name counts when it is the exact, case-sensitive prefix, then digits only, then ".tmp" at the
// very end. Signs, blanks and an empty number are refused, while leading zeros are accepted.
TEST(TemporaryFileNameTest, OnlyTheSavesOwnPatternNamesAProcess) {
    EXPECT_EQ(temporaryFileName(4242), u"Glyphora.ini.4242.tmp");
    EXPECT_EQ(temporaryFileProcess(temporaryFileName(UINT32_MAX)), UINT32_MAX);
    const struct {
        std::u16string name;
        // Zero is a valid process number here, so "not such a name" needs its own value. A number
        // past 32 bits gives nullopt instead of saturating or wrapping: 4294967295 is read,
        // 4294967296 is not.
        std::optional<std::uint32_t> process;
    } cases[] = {
        {u"Glyphora.ini.4242.tmp", 4242u},
        {u"Glyphora.ini.0.tmp", 0u},
        {u"Glyphora.ini.004.tmp", 4u},
        {u"Glyphora.ini.4294967295.tmp", UINT32_MAX},
        {u"Glyphora.ini.4294967296.tmp", std::nullopt},
        {u"Glyphora.ini.99999999999.tmp", std::nullopt},
        {u"Glyphora.ini..tmp", std::nullopt},
        {u"Glyphora.ini.tmp", std::nullopt},
        {u"Glyphora.ini.+12.tmp", std::nullopt},
        {u"Glyphora.ini.-12.tmp", std::nullopt},
        {u"Glyphora.ini.1 2.tmp", std::nullopt},
        {u"Glyphora.ini.12.tmpx", std::nullopt},
        {u"Glyphora.ini.12.tmp.bak", std::nullopt},
        {u"glyphora.ini.12.tmp", std::nullopt},
        {u"Glyphora.ini", std::nullopt},
        {u"Other.ini.12.tmp", std::nullopt},
    };
    for (const auto& c : cases) {
        // The names in the table are plain ASCII, so narrowing each unit to a char for the message
        // loses nothing.
        EXPECT_EQ(temporaryFileProcess(c.name), c.process)
            << std::string(c.name.begin(), c.name.end());
    }
}

} // namespace
} // namespace glyphora
