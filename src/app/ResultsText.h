#pragma once

#include <string>

// Text that the results files carry from the input files and the command line (names, paths,
// card lines, messages) must be UTF-8. Bytes that already form valid UTF-8 are kept as they
// are; any other text is taken as ISO-8859-15, the console's character set, and converted.
class ResultsText {
public:
    static std::string Utf8(const std::string& bytes);
    // Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate, at most U+10FFFF).
    static bool IsUtf8(const std::string& bytes) noexcept;
};
