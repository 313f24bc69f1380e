/*
 * Turns raw bytes from the input files into valid UTF-8, escapes them for HTML and SVG, builds
 * file names from report names, and writes numbers with a comma as decimal mark. Utf8 walks the
 * bytes once. ASCII is kept except controls, a valid multi-byte sequence found by SequenceLength
 * is kept unless it encodes a C1 control, and any other byte is read through Latin9. Escape always
 * runs Utf8 first. The three number formatters share Printf, so they share its em dash for
 * non-finite values and its point-to-comma swap.
 */
#include "app/HtmlText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Chooses 1 to 4 bytes by the code point's range. The callers here pass only kReplacement or a
// Latin9 value, both below 0x10000, for example 0xFFFD gives EF BF BD.
void AppendCodePoint(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr std::uint32_t kReplacement = 0xFFFD;

// The character of an ISO-8859-15 byte from 0xA0 up (the eight places where it differs from
// ISO-8859-1 included); the C1 controls 0x80..0x9F have none.
std::uint32_t Latin9(unsigned char byte)
{
    switch (byte) {
    case 0xA4:
        return 0x20AC;
    case 0xA6:
        return 0x0160;
    case 0xA8:
        return 0x0161;
    case 0xB4:
        return 0x017D;
    case 0xB8:
        return 0x017E;
    case 0xBC:
        return 0x0152;
    case 0xBD:
        return 0x0153;
    case 0xBE:
        return 0x0178;
    default:
        return byte < 0xA0 ? kReplacement : byte;
    }
}

// The length of the valid UTF-8 sequence at text[i] (2 to 4), or 0 when there is none:
// overlong forms, surrogates and values beyond U+10FFFF are not valid.
std::size_t SequenceLength(const std::string& text, std::size_t i, std::uint32_t& code)
{
    // The cast makes bytes from 0x80 up compare as values rather than as negative chars.
    const auto at = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 would
    // pass U+10FFFF, so both are refused here.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, so its lead byte falls back to Latin9.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = at(i + k);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // The minimum catches the overlong forms the lead test lets through: E0 80 80 decodes to 0,
    // below 0x800, and is refused.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// The format must take the precision before the value ("%.*"). Non-finite values return before
// snprintf is reached.
std::string Printf(const char* format, int precision, double value)
{
    if (!std::isfinite(value)) return "\xE2\x80\x94";  // an em dash
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    std::string text(buffer);
    // Each point becomes a comma and the exponent letter stays: Fixed(1.5, 2) gives "1,50" and
    // Scientific(1234.5, 2) gives "1,23e+03".
    for (char& c : text) {
        if (c == '.') c = ',';
    }
    return text;
}

}  // namespace

std::string HtmlText::Utf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            // Tab and line feed are kept, while carriage return and DEL become U+FFFD.
            const bool control = (byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F;
            if (control) {
                AppendCodePoint(out, kReplacement);
            } else {
                out += static_cast<char>(byte);
            }
            ++i;
            continue;
        }
        std::uint32_t code = 0;
        const std::size_t length = SequenceLength(bytes, i, code);
        // A valid two-byte form of 0x80..0x9F is a C1 control. It is replaced as a whole, so its
        // continuation byte is not read again as Latin9.
        if (length != 0 && !(code >= 0x80 && code < 0xA0)) {
            out.append(bytes, i, length);
            i += length;
        } else if (length != 0) {
            AppendCodePoint(out, kReplacement);  // a C1 control written in UTF-8
            i += length;
        } else {
            // Only one byte is consumed, so decoding starts again on the next byte: a lone 0xE9
            // becomes U+00E9, written C3 A9.
            AppendCodePoint(out, Latin9(byte));
            ++i;
        }
    }
    return out;
}

std::string HtmlText::Escape(const std::string& bytes)
{
    // Escaping after Utf8 touches only ASCII bytes, which never occur inside a multi-byte UTF-8
    // sequence, so no character is split.
    const std::string text = Utf8(bytes);
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string HtmlText::FileName(const std::string& text, std::size_t maxLength)
{
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    std::string out;
    // Each kept input byte gives one output byte, so a two-byte UTF-8 letter becomes "__".
    // maxLength bounds the output, and maxLength 0 gives "rapport".
    for (std::size_t i = 0; i < end && out.size() < maxLength; ++i) {
        const char c = text[i];
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '-' || c == '_';
        // Only a '.' in the first output place is replaced, so ".txt" gives "_txt" while "a.txt"
        // is kept.
        out += safe && !(c == '.' && out.empty()) ? c : '_';
    }
    return out.empty() ? std::string("rapport") : out;
}

std::string HtmlText::Fixed(double value, int decimals)
{
    return Printf("%.*f", decimals, value);
}

std::string HtmlText::Scientific(double value, int decimals)
{
    return Printf("%.*e", decimals, value);
}

std::string HtmlText::General(double value, int digits)
{
    return Printf("%.*g", digits, value);
}
