#pragma once

#include <cstddef>
#include <istream>
#include <string>

// Where the reading of the card files stands: the file being read, the number of its last line
// read (1 for the first line) and the text of that line. The entry operations that open a card
// file register its stream; ReadCardLine counts the lines of a registered stream. Reading is
// single-threaded: one position for the process. Nothing of it reaches the console; the
// results files tell it when a run stops on a card.
//
// Only the registered stream's address is kept, and it is compared only while the stream
// lives: its reader closes it before destroying it (ReadPosition::Reading does so).
struct CardPosition {
    std::string file;        // the path as given on the command line; empty: no line read yet
    std::size_t line = 0;    // the number of the last line read in that file
    std::string text;        // that line, without its line end
    bool endOfFile = false;  // the end of the file was met reading that line or right after it
};

class ReadPosition {
public:
    // The stream now reads the file at path, from its first line. Replaces any earlier
    // registration (one stream at a time: the files are read one after the other).
    static void Open(const std::istream& stream, const std::string& path);
    // The stream is done with (before it is destroyed): its lines are no longer counted. The
    // last position stays.
    static void Close(const std::istream& stream);
    // One line read from stream (nothing happens for a stream not registered); read: whether
    // the read took any character (a read at the end of the file takes none); reachedEnd:
    // whether it met the end of the file.
    static void LineRead(const std::istream& stream, const std::string& text, bool read, bool reachedEnd);
    // The position of the last line read since the start of the process.
    static const CardPosition& Last();

    // Registers the stream for the scope of one reading and closes it on every way out.
    class Reading {
    public:
        Reading(const std::istream& stream, const std::string& path) : stream_(stream) { Open(stream, path); }
        ~Reading() { Close(stream_); }
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        const std::istream& stream_;
    };
};
