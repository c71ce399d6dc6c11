// lathe-lab's exports as a shared or hostile folder meets them: writers in parallel, a link planted
// where a temporary used to go, a FIFO or a device named as the output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;
using test_support::TempDir;

// Runs the lathe-lab program as a child process in a temporary folder and judges it from outside,
// by its exit status, its error text and what the folder holds afterwards. Each test first
// arranges the folder, then exports from an empty JSON request on standard input.
TEST(LatheLabFiles, ParallelExportsOfOneFileAllSucceedWhole) {
    TempDir dir("lathe-lab-files");
    dir.Write("req.json", "{}");
    ProgramRun::Options options;
    options.workDir = dir.path();
    // One export with nothing running beside it gives the bytes that the contested file is
    // compared with at the end.
    ASSERT_EQ(
        ProgramRun::Run(LATHE_LAB_PATH, "mesh --stl reference.stl < req.json", dir.path(), options).status,
        0);
    // Four exports at a time, twenty times; each prints its status.
    dir.Write("parallel.sh",
              "for round in $(seq 20); do for i in 1 2 3 4; do ('" + std::string(LATHE_LAB_PATH) +
                  "' mesh --stl o.stl < req.json > /dev/null; echo status $?) & done; wait; done\n");
    // The script's own status is that of its last wait, so it says nothing about the exports;
    // their statuses have to be counted from the output.
    const ProgramRun r = ProgramRun::Run("/bin/sh", "parallel.sh", dir.path(), options);
    ASSERT_EQ(r.status, 0) << r.err;
    std::size_t ok = 0;
    // The exports' own output goes to /dev/null, leaving one echoed line per run: 20 rounds of 4
    // make 80.
    for (std::size_t at = r.out.find("status 0"); at != std::string::npos;
         at = r.out.find("status 0", at + 1))
        ++ok;
    EXPECT_EQ(ok, 80u) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    // Whichever writer came last, the file must equal the reference byte for byte, so a mix of two
    // writers' output fails here.
    EXPECT_EQ(TempDir::ReadText(dir.path() / "o.stl"), TempDir::ReadText(dir.path() / "reference.stl"));
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST(LatheLabFiles, LinksAreNotFollowedAndNonFilesAreRefused) {
    TempDir dir("lathe-lab-files");
    const std::string victim = dir.Write("victim.txt", "keep me");
    // Opening this name for writing and following the link would overwrite victim.txt.
    fs::create_symlink(victim, dir / "out.stl.tmp");
    ProgramRun::Options options;
    options.input = "{}";
    ProgramRun r =
        ProgramRun::Run(LATHE_LAB_PATH, "mesh --stl '" + (dir / "out.stl") + "'", dir.path(), options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(TempDir::ReadText(victim), "keep me");
    // The header takes 80 bytes and the count 4, so an STL without triangles is exactly 84; one
    // triangle adds 50.
    EXPECT_GT(fs::file_size(dir.path() / "out.stl"), 84u);  // a binary STL: header, count, triangles

    const std::string fifo = dir / "pipe.stl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Nobody reads the pipe, so an ordinary blocking open for writing would hang here instead of
    // returning status 1.
    r = ProgramRun::Run(LATHE_LAB_PATH, "mesh --stl '" + fifo + "'", dir.path(), options);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("it is a FIFO"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // The refusal must also leave the pipe in place, not replace it with a regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(LatheLabFiles, TheTwoExportsAreWrittenAsOneOrNotAtAll) {
    TempDir dir("lathe-lab-files");
    // A folder under the STL's name makes that half of the export impossible while the OBJ path
    // stays usable.
    fs::create_directories(dir.path() / "folder.stl");
    dir.Write("old.obj", "old model");
    ProgramRun::Options options;
    options.input = "{}";
    ProgramRun r = ProgramRun::Run(
        LATHE_LAB_PATH, "mesh --obj '" + (dir / "new.obj") + "' --stl '" + (dir / "folder.stl") + "'",
        dir.path(), options);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("folder.stl"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("it is a folder"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "new.obj"));
    // Same failure with an OBJ already there: the earlier model must survive unchanged.
    r = ProgramRun::Run(LATHE_LAB_PATH,
                        "mesh --obj '" + (dir / "old.obj") + "' --stl '" + (dir / "folder.stl") + "'",
                        dir.path(), options);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(TempDir::ReadText(dir.path() / "old.obj"), "old model");
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

}  // namespace
