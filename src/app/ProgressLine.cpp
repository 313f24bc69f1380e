/*
 * Writes a request's progress over itself on a terminal, at most once per tenth of a second. Show
 * restarts the clock when the request number changes and pads to the widest line so far; Erase
 * blanks that width and forgets the request.
 */
#include "app/ProgressLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/ConsoleText.h"

namespace {

// Under 10 s to the tenth (with the French decimal comma), then whole seconds, and from a
// minute on minutes and seconds.
std::string Duration(double seconds)
{
    // Negative or NaN times show as zero.
    if (!(seconds > 0.0)) seconds = 0.0;
    char text[32];
    // From 9.95 on, the tenths would round to 100 and print 10,0 s; for example 9.94 gives 99
    // tenths, shown as 9,9 s.
    if (seconds < 9.95) {
        const long tenths = std::lround(seconds * 10.0);
        std::snprintf(text, sizeof text, "%ld,%ld s", tenths / 10, tenths % 10);
        return text;
    }
    const long whole = std::lround(seconds);
    // Rounding comes first: 59.6 s gives 60, shown as 1 min 00 s.
    if (whole >= 60) {
        std::snprintf(text, sizeof text, "%ld min %02ld s", whole / 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld s", whole);
    }
    return text;
}

}  // namespace

std::string ProgressLine::Text(std::size_t request, std::size_t done, std::size_t total, double elapsedSeconds)
{
    std::string text = "Demande " + std::to_string(request) + " : plan " + std::to_string(done) + " / " +
                       std::to_string(total) + ", écoulé " + Duration(elapsedSeconds);
    // The time left once something is done, at the pace so far.
    if (done > 0 && done <= total) {
        // For example, 20 s elapsed with 5 of 20 done gives 20·15/5 = 60 s left.
        const double left = elapsedSeconds * static_cast<double>(total - done) / static_cast<double>(done);
        text += ", reste " + Duration(left);
    }
    return text;
}

void ProgressLine::Show(std::size_t request, std::size_t done, std::size_t total)
{
    const Clock::time_point now = Clock::now();
    if (request != request_) {
        request_ = request;
        start_ = now;
        shown_ = now;
    } else if (now - shown_ < std::chrono::milliseconds(100)) {
        return;
    }
    shown_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const std::string line = ToConsoleText(Text(request, done, total, elapsed));
    std::string out = "\r" + line;
    // Spaces cover the end of a longer line shown before.
    if (line.size() < width_) out += std::string(width_ - line.size(), ' ');
    width_ = std::max(width_, line.size());
    terminal_ << out;
    terminal_.flush();
}

void ProgressLine::Erase()
{
    if (width_ == 0) return;
    terminal_ << '\r' << std::string(width_, ' ') << '\r';
    terminal_.flush();
    width_ = 0;
    // The next Show then restarts the clock, even for the same request number.
    request_ = 0;
}
