#include "app/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The directory part of path, with its final '/', or "" for the current directory.
std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Makes a new temporary file beside path; returns its descriptor (-1 on failure) and its name.
int MakeTemporary(const std::string& path, std::string& name)
{
    std::string pattern = DirectoryOf(path) + ".pelnofatigue-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd >= 0) name.assign(buffer.data());
    return fd;
}

// The file the rename will replace: path itself when nothing is there or a regular file is,
// the regular file a symbolic link names (so that the link stays). Empty when path names
// anything else (a directory, a device such as /dev/null, a pipe, a dangling link): renaming
// over it would replace that entry, so it is refused.
std::string Target(const std::string& path)
{
    if (path.empty() || path.back() == '/') return std::string();
    struct stat entry { };
    if (::lstat(path.c_str(), &entry) != 0) return errno == ENOENT ? path : std::string();
    if (S_ISREG(entry.st_mode)) return path;
    if (!S_ISLNK(entry.st_mode)) return std::string();
    struct stat named { };
    if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return std::string();
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::string();
    const std::string target(resolved);
    std::free(resolved);
    return target;
}

}  // namespace

bool AtomicFile::Write(const std::string& given, const std::string& contents)
{
    const std::string path = Target(given);
    if (path.empty()) return false;
    std::string temporary;
    const int fd = MakeTemporary(path, temporary);
    if (fd < 0) return false;
    bool written = ::fchmod(fd, 0644) == 0;
    std::size_t done = 0;
    while (written && done < contents.size()) {
        const ssize_t count = ::write(fd, contents.data() + done, contents.size() - done);
        if (count < 0) {
            written = false;
        } else {
            done += static_cast<std::size_t>(count);
        }
    }
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

bool AtomicFile::CanWrite(const std::string& given)
{
    const std::string path = Target(given);
    if (path.empty()) return false;
    std::string temporary;
    const int fd = MakeTemporary(path, temporary);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(temporary.c_str());
    return true;
}
