/*
 * Hands out a block's card lines, skipping comments and empty lines, and raises the card errors
 * every block reader shares.
 */
#include "deck/BlockReader.h"

#include "app/ErrorCode.h"

const std::string& BlockReader::NextCard()
{
    for (;;) {
        ReadCardLine(input_, line_);
        // The end is checked before the line is looked at, so a last line with no line feed raises
        // code 50 even when it is a card.
        if (line_.reachedEnd) log_.Raise(ErrorCode::EndOfFile);
        if (!IsIgnorableLine(line_.text)) return line_.text;
    }
}

void BlockReader::Once(bool& given) const
{
    if (given) Misplaced();
    given = true;
}

void BlockReader::Misplaced() const
{
    log_.Raise(ErrorCode::MisplacedCard);
}

void BlockReader::Unknown() const
{
    log_.Raise(ErrorCode::UnknownCard);
}
