// Texts of the pages: escaping, invalid UTF-8 read as the console's ISO-8859-15, safe file
// names and French numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/HtmlText.h"

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(HtmlText, EscapesTheFiveCharacters)
{
    EXPECT_EQ(HtmlText::Escape("a&b<c>\"d'e"), "a&amp;b&lt;c&gt;&quot;d&#39;e");
    EXPECT_EQ(HtmlText::Escape("&amp;"), "&amp;amp;");
    EXPECT_EQ(HtmlText::Escape(""), "");
}

TEST(HtmlText, MakesValidUtf8OfAnyBytes)
{
    struct Case {
        std::string bytes, utf8;
    };
    const Case cases[] = {
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},           // valid UTF-8 kept
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},                   // "été" in ISO-8859-15
        {"\xA4 \xBD", "\xE2\x82\xAC \xC5\x93"},               // the euro sign and "œ" of ISO-8859-15
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                     // an overlong '/' is two characters
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0" + kReplacement},  // a surrogate is not UTF-8: three bytes
        {"\xE2\x82", "\xC3\xA2" + kReplacement},              // cut short; 0x82 is a C1 control
        {std::string("a\0b", 3), "a" + kReplacement + "b"},   // control characters
        {"\x01\t\n\x7F", kReplacement + "\t\n" + kReplacement},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four bytes
        {"\xC2\x85", kReplacement},                // a C1 control in UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlText::Utf8(c.bytes), c.utf8) << c.bytes;
}

TEST(HtmlText, FileNamesKeepOnlySafeBytes)
{
    EXPECT_EQ(HtmlText::FileName("piquage_N2.txt   "), "piquage_N2.txt");
    EXPECT_EQ(HtmlText::FileName("../x y/\xC3\xA9"), "_._x_y___");
    EXPECT_EQ(HtmlText::FileName(""), "rapport");
    EXPECT_EQ(HtmlText::FileName("   "), "rapport");
    EXPECT_EQ(HtmlText::FileName(std::string(500, 'a')).size(), 160u);
}

TEST(HtmlText, NumbersTakeACommaAsDecimalMark)
{
    EXPECT_EQ(HtmlText::Fixed(1.5, 2), "1,50");
    EXPECT_EQ(HtmlText::Fixed(-0.125, 3), "-0,125");
    EXPECT_EQ(HtmlText::Scientific(1.8917e-5, 3), "1,892e-05");
    EXPECT_EQ(HtmlText::General(2000000.0, 3), "2e+06");
    EXPECT_EQ(HtmlText::Fixed(std::numeric_limits<double>::infinity(), 2), "\xE2\x80\x94");
    EXPECT_EQ(HtmlText::Scientific(std::nan(""), 2), "\xE2\x80\x94");
}

}  // namespace
