#pragma once

#include <cstddef>
#include <string>

// Texts put into the results pages: names and messages taken from the input files made safe
// for HTML and SVG, file names made safe for any file system, and numbers written the French
// way (a comma as decimal mark, no grouping).
class HtmlText {
public:
    // The text as valid UTF-8: valid sequences are kept; any other byte is read as an
    // ISO-8859-15 character (the console's character set); control characters other than tab
    // and line feed become U+FFFD.
    static std::string Utf8(const std::string& bytes);
    // Utf8, then &, <, >, " and ' replaced by their character references: safe in element
    // content and in quoted attribute values, in HTML and in SVG.
    static std::string Escape(const std::string& bytes);
    // A file name made of the text: letters, digits, '.', '-' and '_' kept, trailing blanks
    // dropped, every other byte replaced by '_', a leading '.' too; at most maxLength bytes;
    // "rapport" when nothing is left.
    static std::string FileName(const std::string& text, std::size_t maxLength = 160);

    // printf-style "%.*f" / "%.*e" / "%.*g" with the decimal point written as a comma.
    // Infinite and NaN values are written "—".
    static std::string Fixed(double value, int decimals);
    static std::string Scientific(double value, int decimals);
    static std::string General(double value, int digits);
};
