// A results file is replaced whole or left as it was; only regular files are replaced (through a
// symbolic link, the file it names), never a directory, a device or a pipe.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/AtomicFile.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesRegularFilesOnly)
{
    const std::string dir = MakeTempDirectory();
    // A new file, then the same file replaced.
    EXPECT_TRUE(AtomicFile::Write(dir + "/a.json", "one\n"));
    EXPECT_EQ(ReadFile(dir + "/a.json"), "one\n");
    EXPECT_TRUE(AtomicFile::Write(dir + "/a.json", "two\n"));
    EXPECT_EQ(ReadFile(dir + "/a.json"), "two\n");

    // Through a link: the file it names is replaced and the link stays a link.
    fs::create_symlink("a.json", dir + "/link.json");
    EXPECT_TRUE(AtomicFile::Write(dir + "/link.json", "three\n"));
    EXPECT_TRUE(fs::is_symlink(dir + "/link.json"));
    EXPECT_EQ(ReadFile(dir + "/a.json"), "three\n");

    // Refused, left as they were: a directory, a pipe, a dangling link, a directory path, a
    // directory that does not exist.
    fs::create_directory(dir + "/sub");
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    fs::create_symlink("absent", dir + "/dangling");
    for (const std::string& path : {dir + "/sub", dir + "/pipe", dir + "/dangling", dir + "/new/", dir + "/absent/x"}) {
        EXPECT_FALSE(AtomicFile::CanWrite(path)) << path;
        EXPECT_FALSE(AtomicFile::Write(path, "x")) << path;
    }
    EXPECT_TRUE(fs::is_directory(dir + "/sub"));
    EXPECT_TRUE(fs::is_fifo(dir + "/pipe"));
    EXPECT_TRUE(fs::is_symlink(dir + "/dangling"));
    EXPECT_FALSE(fs::exists(dir + "/absent"));

    // Nothing else left behind: no temporary file.
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_NE(entry.path().filename().string().rfind(".pelnofatigue-", 0), 0u);
        ++entries;
    }
    EXPECT_EQ(entries, 5u);
    fs::remove_all(dir);
}
