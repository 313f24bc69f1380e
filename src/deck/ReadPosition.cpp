#include "deck/ReadPosition.h"

namespace {

struct Tracker {
    const std::istream* stream = nullptr;  // the registered stream (compared, never used)
    std::string path;
    std::size_t lines = 0;  // lines read from it so far
    CardPosition last;
};

Tracker& State()
{
    static Tracker tracker;
    return tracker;
}

}  // namespace

void ReadPosition::Open(const std::istream& stream, const std::string& path)
{
    Tracker& tracker = State();
    tracker.stream = &stream;
    tracker.path = path;
    tracker.lines = 0;
}

void ReadPosition::Close(const std::istream& stream)
{
    Tracker& tracker = State();
    if (&stream == tracker.stream) tracker.stream = nullptr;
}

void ReadPosition::LineRead(const std::istream& stream, const std::string& text, bool read, bool reachedEnd)
{
    Tracker& tracker = State();
    if (&stream != tracker.stream) return;
    if (!read) {
        // The end of the file, met after the last line: the position stays on that line.
        if (tracker.lines == 0) {
            tracker.last = CardPosition {tracker.path, 0, std::string(), true};
        } else {
            tracker.last.endOfFile = true;
        }
        return;
    }
    ++tracker.lines;
    tracker.last.file = tracker.path;
    tracker.last.line = tracker.lines;
    tracker.last.text = text;
    tracker.last.endOfFile = reachedEnd;
}

const CardPosition& ReadPosition::Last()
{
    return State().last;
}
