// The text of the progress line of a search, worked by hand: the time left is the time spent
// times the planes left over the planes done.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ProgressLine.h"

TEST(ProgressLine, TextTellsPlanesTimeSpentAndTimeLeft)
{
    struct Case {
        std::size_t done;
        double elapsed;
        const char* text;
    };
    const Case cases[] = {
        // Nothing done yet: no time left to tell.
        {0, 0.04, "Demande 2 : plan 0 / 5184, écoulé 0,0 s"},
        // A quarter in 3 s: 3 · 3888 / 1296 = 9 s left, both to the tenth under 10 s.
        {1296, 3.0, "Demande 2 : plan 1296 / 5184, écoulé 3,0 s, reste 9,0 s"},
        // 100 planes in 12.4 s: 12.4 · 5084 / 100 = 630.4 s = 10 min 30 s left.
        {100, 12.4, "Demande 2 : plan 100 / 5184, écoulé 12 s, reste 10 min 30 s"},
        // Half in 75 s: as much left.
        {2592, 75.0, "Demande 2 : plan 2592 / 5184, écoulé 1 min 15 s, reste 1 min 15 s"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgressLine::Text(2, c.done, 5184, c.elapsed), c.text);
}

TEST(ProgressLine, ErasedWhollyAndOnlyWhenShown)
{
    std::ostringstream terminal;
    ProgressLine line(terminal);
    line.Erase();  // nothing shown: nothing written
    EXPECT_EQ(terminal.str(), "");
    line.Show(1, 0, 5184);
    const std::string shown = terminal.str();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], '\r');
    line.Erase();
    // The line is blanked over its whole width, the cursor back at its start.
    const std::string erased = terminal.str().substr(shown.size());
    EXPECT_EQ(erased, "\r" + std::string(shown.size() - 1, ' ') + "\r");
}
