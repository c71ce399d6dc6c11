// The atomic replace and the bounded read as an unlucky or hostile folder meets them: parallel writers,
// links planted where a temporary goes, FIFOs and devices where a file should be.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/AtomicFile.h"
#include "engine/DataFolderLock.h"
#include "support/TempDir.h"

using engine::AtomicFile;
using test_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Lists every entry directly in the folder that ends in ".tmp", whoever made it and whatever its
// type, without going into subfolders. A test that expects an empty result must therefore plant no
// ".tmp" names of its own.
std::vector<fs::path> Temporaries(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".tmp")
            found.push_back(e.path());
    return found;
}

TEST(AtomicFile, ParallelWritersNeverTearTheFile) {
    // Each writer has a content of its own length; a reader must only ever see one of them whole.
    TempDir dir("atomic");
    const std::string path = dir / "prefs.json";
    // Length and letter both differ, so a cut-off or mixed file equals none of the four. Writing
    // the single 'd' in place over the 7000 'c' without truncating, for instance, would show as
    // "dccc...".
    const std::vector<std::string> contents = {std::string(3000, 'a'), std::string(5000, 'b'),
                                               std::string(7000, 'c'), std::string(1, 'd')};
    // The file has to exist before the reader starts, because a missing file counts as torn below.
    ASSERT_TRUE(AtomicFile::Write(path, contents[0]));
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0}, torn{0};
    std::vector<std::thread> writers;
    for (const std::string& text : contents)
        writers.emplace_back([&, text] {
            // Four writers with 60 rounds each make 240 replacements of one path while the reader
            // keeps polling it.
            for (int i = 0; i < 60; ++i) {
                std::string error;
                if (!AtomicFile::Write(path, text, &error))
                    ++failures;
            }
        });
    std::thread reader([&] {
        while (!stop) {
            auto bytes = AtomicFile::Read(path);
            // A failed read becomes a text that is in no writer's contents, so even a moment
            // without a readable file between two replacements raises the torn count.
            const std::string seen = bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
            if (std::find(contents.begin(), contents.end(), seen) == contents.end())
                ++torn;
        }
    });
    // The writers are joined first so that the reader watches for as long as they write. Only then
    // is stop set; joining the reader before that would wait for ever.
    for (auto& w : writers)
        w.join();
    stop = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(Temporaries(dir.path()).empty());
}

TEST(AtomicFile, ALinkPlantedWhereATemporaryGoesIsNotFollowed) {
    TempDir dir("atomic");
    const std::string victim = dir.Write("victim.txt", "keep me");
    const std::string path = dir / "out.stl";
    // The name the temporary used to have, and a dangling link under a temporary-looking name.
    fs::create_symlink(victim, path + ".tmp");
    // The target of this link does not exist. Creating a file through the link would make it
    // appear, which the exists check below would notice.
    fs::create_symlink(dir / "created-through-link", dir / ".turnery-out.stl.AAAAAA.tmp");
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(path, std::string("solid"), &error)) << error;
    EXPECT_EQ(TempDir::ReadText(path), "solid");
    EXPECT_EQ(TempDir::ReadText(victim), "keep me");
    EXPECT_FALSE(fs::exists(dir / "created-through-link"));
    // is_symlink looks at the link itself, so this shows that the planted entry was neither
    // replaced nor cleaned away.
    EXPECT_TRUE(fs::is_symlink(path + ".tmp"));
}

TEST(AtomicFile, ATargetThatIsNoRegularFileIsRefused) {
    TempDir dir("atomic");
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directories(dir / "folder");
    struct Case {
        std::string path, what;
    } cases[] = {{fifo, "a FIFO"}, {"/dev/null", "a device"}, {dir / "folder", "a folder"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(c.path, std::string("x"), &error)) << c.path;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // A rename onto these paths would put a regular file in their place, so a refusal must also
    // leave the node types as they were.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(Temporaries(dir.path()).empty());
}

TEST(AtomicFile, AFailedWriteRemovesItsTemporary) {
    // A file-size limit makes the write itself fail half-way, as a full disk would.
    TempDir dir("atomic");
    const std::string path = dir.Write("progress.png", "old");
    ::signal(SIGXFSZ, SIG_IGN);
    // The default action of SIGXFSZ ends the process; with the signal ignored, a write past the
    // limit returns an error instead. The limit of 100 bytes lets the 1000-byte content start but
    // not finish.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered, since a process without privileges could not raise the hard
    // one again.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = AtomicFile::Write(path, std::string(1000, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Checked only after the old limit is back, because the limit holds for the whole process,
    // including any file the test runner writes.
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(TempDir::ReadText(path), "old");
    EXPECT_TRUE(Temporaries(dir.path()).empty());
}

TEST(AtomicFile, ReadTakesOnlyRegularFilesWithinTheCap) {
    TempDir dir("atomic");
    const std::string fifo = dir / "GAME_0.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);  // opened for reading it would block for ever
    fs::create_symlink("/dev/zero", dir / "zero");
    const std::string big = dir.Write("big", std::string(5000, 'x'));
    // Each refusal must name its reason: the link is judged by the device it leads to, and the big
    // file by its real size, 5000 against a cap of 4096.
    struct Case {
        std::string path, what;
    } cases[] = {{fifo, "a FIFO"}, {dir / "zero", "a device"}, {dir.str(), "a folder"}, {big, "5000 bytes"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AtomicFile::Read(c.path, &error, 4096)) << c.path;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }
    // The cap is inclusive: 5000 bytes pass under a cap of 5000.
    auto exact = AtomicFile::Read(big, nullptr, 5000);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->size(), 5000u);
}

// A name counts when it reads ".turnery-", a non-empty target name, a dot, six characters and
// ".tmp". "Ab3dE9" fits, while "Ab3dE" is one character short and ".turnery-.Ab3dE9.tmp" has no
// target name. Of the eleven files written, two go and nine stay.
TEST(AtomicFile, OnlyTemporariesOfTheTargetAreRecognisedAndRemoved) {
    TempDir dir("atomic");
    // Only names this writer makes go; another program's temporaries (of any pattern, older builds'
    // "<name>.XXXXXX.tmp" too) and near-misses stay.
    for (const char* name :
         {"prefs.json", ".turnery-prefs.json.Ab3dE9.tmp", ".turnery-GAME_2.png.zzzzzz.tmp",
          "prefs.json.Ab3dE9.tmp", "editor.Xy12zz.tmp", ".turnery-prefs.json.tmp", "prefs.json.damaged",
          "notes.tmp", ".turnery-prefs.json.Ab3dE.tmp", ".turnery-.Ab3dE9.tmp", "lock"})
        dir.Write(name, "x");
    const std::string prefs = dir / "prefs.json";
    EXPECT_TRUE(AtomicFile::IsTemporaryFor(prefs, dir / ".turnery-prefs.json.Ab3dE9.tmp"));
    // This check is tied to one target, so a well-formed temporary of GAME_2.png is not one for
    // prefs.json. The folder-wide removal below takes both.
    EXPECT_FALSE(AtomicFile::IsTemporaryFor(prefs, dir / ".turnery-GAME_2.png.zzzzzz.tmp"));
    EXPECT_FALSE(AtomicFile::IsTemporaryFor(prefs, dir / ".turnery-prefs.json.Ab3dE.tmp"));
    EXPECT_FALSE(AtomicFile::IsTemporaryFor(prefs, dir / "prefs.json.Ab3dE9.tmp"));
    AtomicFile::RemoveTemporariesIn(dir.str());
    // A set, because a directory is listed in no particular order.
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path()))
        left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"prefs.json", "prefs.json.Ab3dE9.tmp", "editor.Xy12zz.tmp",
                                           ".turnery-prefs.json.tmp", "prefs.json.damaged", "notes.tmp",
                                           ".turnery-prefs.json.Ab3dE.tmp", ".turnery-.Ab3dE9.tmp", "lock"}));
}

TEST(DataFolderLock, OneHolderAtATime) {
    TempDir dir("lock");
    std::string error;
    auto first = engine::DataFolderLock::Acquire(dir.str(), error);
    ASSERT_TRUE(first) << error;
    // The second attempt comes from the same process while the first lock is still held, so the
    // lock must also exclude its own process, which per-process record locks would not do.
    EXPECT_FALSE(engine::DataFolderLock::Acquire(dir.str(), error));
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    first.reset();
    EXPECT_TRUE(engine::DataFolderLock::Acquire(dir.str(), error)) << error;
}

TEST(DataFolderLock, AFolderNobodyCanWriteStillLetsTheGameRun) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    TempDir dir("lock");
    // Read and execute let the folder be listed and entered, but no file can be created in it.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    auto lock = engine::DataFolderLock::Acquire(dir.str(), error);
    // Write permission returns before the checks, so that the temporary folder can be cleaned up
    // whatever they find.
    fs::permissions(dir.path(), fs::perms::owner_all);
    // A lock and a message come back together here, so a caller has to judge success by the
    // returned value and not by an empty error.
    EXPECT_TRUE(lock);
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

}  // namespace
