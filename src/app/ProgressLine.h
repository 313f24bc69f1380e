#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

// The one line that tells, on a terminal, how far the search of a request has come: the
// request, the planes done of their total, the time spent and the time left. Each showing
// rewrites the line in place; Erase takes it away before anything else is written, so that
// nothing of it stays on the screen.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& terminal) : terminal_(terminal) { }

    // done of total for the request; shown at most every tenth of a second.
    void Show(std::size_t request, std::size_t done, std::size_t total);
    // Blanks the line and puts the cursor back at its start, when one is shown.
    void Erase();

    // The text of the line (UTF-8), as Show writes it after conversion.
    static std::string Text(std::size_t request, std::size_t done, std::size_t total, double elapsedSeconds);

private:
    using Clock = std::chrono::steady_clock;
    std::ostream& terminal_;
    std::size_t request_ = 0;
    Clock::time_point start_ {};
    Clock::time_point shown_ {};
    std::size_t width_ = 0;  // characters of the line on the screen (0: none shown)
};
