/*
 * Validates bytes as UTF-8 by walking lead and continuation bytes, and when they are not valid
 * converts them from ISO-8859-15.
 */
#include "app/ResultsText.h"

#include <boost/locale/encoding.hpp>

bool ResultsText::IsUtf8(const std::string& bytes) noexcept
{
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        // Only the second byte's range depends on the lead; later bytes must always be 80 to BF.
        unsigned char low = 0x80;  // bounds of the second byte
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // no overlong form
            if (lead == 0xED) high = 0x9F;  // no surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // no overlong form
            if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is rejected; for example, a lone E9 byte (é in
        // ISO-8859-15) fails here and goes to conversion.
        if (size - i < length) return false;
        const unsigned char second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < low || second > high) return false;
        for (std::size_t k = 2; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if (next < 0x80 || next > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

std::string ResultsText::Utf8(const std::string& bytes)
{
    // Valid input, including empty text, is returned unchanged.
    if (IsUtf8(bytes)) return bytes;
    // Every byte is a character of ISO-8859-15: the conversion cannot fail.
    return boost::locale::conv::to_utf<char>(bytes, "ISO-8859-15");
}
