// Text carried into the results files is UTF-8: valid UTF-8 is kept, anything else is read as
// ISO-8859-15 (the console's character set) and converted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ResultsText.h"

TEST(ResultsText, Utf8KeptOtherBytesReadAsLatin9)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ANGLE_PIQUAGE_N2", "ANGLE_PIQUAGE_N2"},
        {"Cong\xC3\xA9", "Cong\xC3\xA9"},        // already UTF-8
        {"Cong\xE9", "Cong\xC3\xA9"},            // é in ISO-8859-15
        {"\xA4 \xBD", "\xE2\x82\xAC \xC5\x93"},  // € and œ: where ISO-8859-15 differs from Latin-1
        {"r\xC3\xA9sultats tronqu\xC3", "r\xC3\x83\xC2\xA9sultats tronqu\xC3\x83"},  // cut sequence: all as Latin-9
    };
    for (const auto& [bytes, utf8] : cases) EXPECT_EQ(ResultsText::Utf8(bytes), utf8) << bytes;
}

TEST(ResultsText, MalformedUtf8Refused)
{
    const std::vector<std::string> malformed = {
        "\xC0\xAF",          // overlong '/'
        "\xE0\x80\xAF",      // overlong, three bytes
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",  // no such lead byte
        "\x80",              // a continuation byte alone
        "\xE2\x82",          // cut short
    };
    for (const std::string& bytes : malformed) EXPECT_FALSE(ResultsText::IsUtf8(bytes)) << bytes.size();
    for (const std::string& bytes : {std::string(), std::string("\xF0\x9F\x98\x80"), std::string("\xEF\xBB\xBF")})
        EXPECT_TRUE(ResultsText::IsUtf8(bytes));
}
