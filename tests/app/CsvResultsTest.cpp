// The CSV fields: RFC 4180 quoting and numbers that read back as the same double with a '.'
// decimal point, whatever the locale of the process.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CsvResults.h"

TEST(CsvResults, FieldsQuotedAsRfc4180Asks)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"piquage_N2.txt", "piquage_N2.txt"},
        {"", ""},
        {"zone, angle", "\"zone, angle\""},
        {"dit \"A\"", "\"dit \"\"A\"\"\""},
        {"deux\r\nlignes", "\"deux\r\nlignes\""},
        {"fin\n", "\"fin\n\""},
        {" blanc final ", " blanc final "},  // blanks are data: kept, not quoted
        {"Congé", "Congé"},                  // UTF-8 bytes pass unchanged
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(CsvResults::Field(text), field) << text;
}

TEST(CsvResults, NumbersReadBackWithAPointInAnyLocale)
{
    // A locale whose decimal mark is a comma, when installed, for the C library and the streams.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    const bool french = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    if (french) {
        EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");  // the trap is set
    }
    const std::vector<double> values = {
        0.0, 1.891724494543529e-05, 414.95573886931606, 44.99999999999999, 1e-09, -2.5, 1000000000.0, 5.0e-324};
    for (double value : values) {
        const std::string text = CsvResults::Number(value);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        std::setlocale(LC_NUMERIC, "C");
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        if (french) std::setlocale(LC_ALL, "fr_FR.UTF-8");
    }
    EXPECT_EQ(CsvResults::Number(2.5), "2.5");
    EXPECT_EQ(CsvResults::Number(0.1), "0.1");
    std::setlocale(LC_ALL, saved.c_str());
}
