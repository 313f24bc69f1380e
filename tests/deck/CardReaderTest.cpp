/*
 * Tests the card-deck reading helpers against in-memory streams: keyword prefix matching, the
 * skipped-line rule, fixed-column names and text, line reading with echo, the file loop and the
 * block reader. Each reading test installs a CapturedErrors first, so the echo written to
 * std::cerr can be compared. Each reading test also runs the reader through CodeOf, so a
 * CExceptionPelnoFatigue turns into its number. The file loop hands each card line to a callback.
 * A callback that returns true has taken the card, here by building a BlockReader on the same
 * stream that reads up to the end card.
 */
#include "deck/CardReader.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/CExceptionPelnoFatigue.h"
#include "deck/BlockReader.h"

namespace {

// Captures what is echoed to the error stream while it lives.
class CapturedErrors {
public:
    // buffer_ is declared before previous_, so it is already built when this initializer hands its
    // buffer to std::cerr.
    CapturedErrors() : previous_(std::cerr.rdbuf(buffer_.rdbuf())) { }
    // Restores the saved buffer before buffer_ is destroyed, so std::cerr is never left on a dead
    // buffer.
    ~CapturedErrors() { std::cerr.rdbuf(previous_); }
    std::string Text() const { return buffer_.str(); }

private:
    std::ostringstream buffer_;
    std::streambuf* previous_;
};

// Returns the code of a thrown CExceptionPelnoFatigue, or 0 when the action returns normally; any
// other exception goes on to the test.
int CodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CExceptionPelnoFatigue& error) {
        return error.GetCode();
    }
    return 0;
}

}  // namespace

// A case-sensitive comparison of the line's first bytes with no blank trimming, so a *PARAMETRES
// line also matches *PARAMETRE, and a line shorter than the keyword never matches.
TEST(CardReader, IsCardIsAByteWisePrefixTest)
{
    EXPECT_TRUE(IsCard("*CLASSE", "*CLASSE"));
    EXPECT_TRUE(IsCard("*CLASSEMENT toto", "*CLASSE"));
    EXPECT_TRUE(IsCard("*PARAMETRES 1 2", "*PARAMETRE"));
    EXPECT_FALSE(IsCard("*CLASS", "*CLASSE"));
    EXPECT_FALSE(IsCard("*classe", "*CLASSE"));
    EXPECT_FALSE(IsCard("  *CLASSE", "*CLASSE"));
    EXPECT_FALSE(IsCard("", "*CLASSE"));
}

// A single blank is not skipped, so a line of blanks reaches the card checks.
TEST(CardReader, IgnorableLines)
{
    EXPECT_TRUE(IsIgnorableLine(""));
    EXPECT_TRUE(IsIgnorableLine("/ commentaire"));
    EXPECT_TRUE(IsIgnorableLine("/"));
    EXPECT_FALSE(IsIgnorableLine("\\ commentaire"));
    EXPECT_FALSE(IsIgnorableLine(" "));
    EXPECT_FALSE(IsIgnorableLine("*X"));
}

// In *POINT_HISTORIQUE H1_LONG_NAME, H1 sits in columns 19 and 20, so the name starts at the
// underscore.
TEST(CardReader, NamesAreTakenFromColumn21Unchanged)
{
    EXPECT_EQ(HeaderName("*MATERIAU           M1"), "M1");
    EXPECT_EQ(HeaderName("*MATERIAU           M1  "), "M1  ");
    EXPECT_EQ(HeaderName("*MATERIAU           "), "");  // exactly 20 characters
    EXPECT_EQ(HeaderName("*MATERIAU"), "");
    EXPECT_EQ(HeaderName("*MATERIAU M1"), "");                              // a single blank: no name
    EXPECT_EQ(HeaderName("*POINT_HISTORIQUE H1_LONG_NAME"), "_LONG_NAME");  // from column 21

    // A header of 250 characters gives a name of 180 (columns 21 to 200), through the buffer
    // that ReadCardLine fills.
    std::istringstream input("*MATERIAU           " + std::string(230, 'n') + "\n");
    CapturedErrors errors;
    CardLine line;
    ReadCardLine(input, line);
    // text keeps all 250 characters while buffer stops at 200, so the 230 characters after column
    // 20 come back as a 180-character name.
    EXPECT_EQ(line.text.size(), 250u);
    EXPECT_EQ(HeaderName(line.buffer), std::string(180, 'n'));

    // Unlike HeaderName, CardText raises std::out_of_range on a line shorter than 20 characters.
    EXPECT_EQ(CardText("*COMMENTAIRE        texte  libre "), "texte  libre ");
    EXPECT_EQ(CardText(std::string(20, ' ')), "");
    EXPECT_THROW(CardText("*COMMENTAIRE"), std::out_of_range);
}

TEST(CardReader, ReadCardLineEchoesAndStripsCarriageReturn)
{
    std::istringstream input("*A  x\r\n/ b\nlast");
    CapturedErrors errors;
    CardLine line;
    ReadCardLine(input, line);
    EXPECT_EQ(line.text, "*A  x");
    // reachedEnd turns true only for a last line that has no line feed.
    EXPECT_FALSE(line.reachedEnd);
    ReadCardLine(input, line);
    EXPECT_EQ(line.text, "/ b");
    ReadCardLine(input, line);
    EXPECT_EQ(line.text, "last");
    EXPECT_TRUE(line.reachedEnd);
    EXPECT_EQ(errors.Text(), "*A  x\n/ b\nlast\n");
}

// The callback never claims a line, so the first line that is neither empty nor a '/' comment
// raises 40 and ends reading: the / b after *CARTE is never echoed.
TEST(CardReader, FileLoopTrace)
{
    struct Case {
        std::string file;
        std::string trace;
        int code;
    };
    const Case cases[] = {
        {"", "\n", 0},                                 // an empty file echoes one empty line
        {"/ a\n\n/ b\n", "/ a\n\n/ b\n\n", 0},         // final line feed: one more empty line
        {"/ a\n/ b", "/ a\n/ b\n", 0},                 // no final line feed
        {"\xEF\xBB\xBF/ a\n", "/ a\n\n", 0},           // byte-order mark skipped
        {"\xEF\xBB\xBF", "\n", 0},                     // a mark alone
        {"/ a\r\n\r\n", "/ a\n\n\n", 0},               // CR LF
        {"/ a\n*CARTE\n/ b\n", "/ a\n*CARTE\n", 40},   // unknown card
        {" *CARTE\n", " *CARTE\n", 40},                // leading blank
        {"\\ commentaire\n", "\\ commentaire\n", 40},  // backslash
        {"*carte\n", "*carte\n", 40},                  // lower case
        {"\xEF\xBB", "\xEF\xBB\n", 40},                // two bytes: no mark, read as text
    };
    const MethodLogName log("Test::Read");
    for (const Case& c : cases) {
        std::istringstream input(c.file);
        CapturedErrors errors;
        const int code = CodeOf([&] { ReadCardFile(input, log, [](const CardLine&) { return false; }); });
        EXPECT_EQ(code, c.code) << c.file;
        EXPECT_EQ(errors.Text(), c.trace) << c.file;
    }
}

TEST(CardReader, FileLoopHandsCardsToTheirReader)
{
    // The / x comment between the blocks goes back to the file loop, which skips it before handing
    // the second *BLOC line over.
    std::istringstream input("*BLOC               nom\n*FIN\n/ x\n*BLOC               autre\n*FIN");
    CapturedErrors errors;
    std::vector<std::string> names;
    const MethodLogName log("Test::Read");
    const int code = CodeOf([&] {
        ReadCardFile(input, log, [&](const CardLine& line) {
            if (!IsCard(line.text, "*BLOC")) return false;
            names.push_back(HeaderName(line.buffer));
            // The block reader shares the stream with the file loop, so the lines it takes up to
            // *FIN never reach the loop.
            BlockReader block(input, log);
            for (;;) {
                const std::string& card = block.NextCard();
                if (IsCard(card, "*FIN")) break;
                block.Unknown();
            }
            return true;
        });
    });
    // Both blocks were handed over; the second one's end card has no final line feed: 50.
    EXPECT_EQ(names, (std::vector<std::string> {"nom", "autre"}));
    EXPECT_EQ(code, 50);
}

// NextCard skips empty and '/' lines. Once raises 30 when its flag is already set. A line with a
// leading blank is a not a card, so Unknown gives 40.
TEST(BlockReader, SkipsCommentsAndRaisesTheSharedCodes)
{
    const MethodLogName log("Test::Read");
    struct Case {
        std::string block;
        int code;
    };
    const Case cases[] = {
        {"/ c\n\n*FIN\n", 0},
        {"*FIN", 50},                // end card without a final line feed
        {"*A 1\n", 50},              // the file ends inside the block
        {"*A 1\n*A 2\n*FIN\n", 30},  // a card given twice
        {"*B\n*FIN\n", 40},          // unknown card
        {" *FIN\n", 40},
    };
    for (const Case& c : cases) {
        std::istringstream input(c.block);
        CapturedErrors errors;
        const int code = CodeOf([&] {
            BlockReader block(input, log);
            bool seenA = false;
            for (;;) {
                const std::string& card = block.NextCard();
                if (IsCard(card, "*A"))
                    block.Once(seenA);
                else if (IsCard(card, "*FIN"))
                    break;
                else
                    block.Unknown();
            }
        });
        EXPECT_EQ(code, c.code) << c.block;
    }
}

// The last line is echoed before code 50 is raised, so the trace shows where reading stopped.
TEST(BlockReader, EndOfFileLineIsEchoedBeforeCode50)
{
    std::istringstream input("*FIN");
    CapturedErrors errors;
    const MethodLogName log("Test::Read");
    BlockReader block(input, log);
    EXPECT_EQ(CodeOf([&] { block.NextCard(); }), 50);
    EXPECT_EQ(errors.Text(), "*FIN\n");
}
