#pragma once

#include <string>

// A file written whole or not at all: the text goes to a temporary file in the same directory,
// which is then renamed over the target, so that a reader never sees half a file. Returns
// false when anything fails (the temporary file is then removed and the target left as it was).
// Only a regular file is replaced (through a symbolic link, the file it names): a path naming a
// directory, a device or a pipe is refused, never replaced.
class AtomicFile {
public:
    static bool Write(const std::string& path, const std::string& contents);
    // Whether a new file can be made in the directory of path (tried with a temporary file,
    // removed at once).
    static bool CanWrite(const std::string& path);
};
