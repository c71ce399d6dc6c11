// The marks file on its own: what it writes reads back whole, the corpus's well-formed files are
// taken, and what it refuses it refuses whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "puzzle/BoardMarksFile.h"

using puzzle::BoardMarksFile;
using puzzle::BoardModel;
using puzzle::TypeCheck;

namespace {

// Checks the marks file by decoding into a small board whose filled cells form a ring: once from
// freshly encoded text, then from stored corpus files. Both tests start from the same board,
// because a file is refused when its size or filled cells differ from those of the board it is
// read into.
BoardModel Ring() {
    std::vector<bool> ring(25, false);
    // Row-major indexes: 0 to 4 and 20 to 24 are the outer rows, multiples of 5 and those plus 4
    // the outer columns. That fills 16 cells and leaves the inner 9 empty.
    for (int i = 0; i < 5; ++i)
        ring[static_cast<std::size_t>(i)] = ring[static_cast<std::size_t>(20 + i)] =
            ring[static_cast<std::size_t>(i * 5)] = ring[static_cast<std::size_t>(i * 5 + 4)] = true;
    BoardModel b(5, 5, ring);
    b.Set({0, 0}, TypeCheck::Yes);
    b.Set({2, 2}, TypeCheck::Yes);
    return b;
}

std::string Corpus(const std::string& name) {
    // Binary mode hands the decoder the file's bytes without newline translation.
    std::ifstream in(std::string(TURNERY_SOURCE_DIR) + "/fuzz/corpus/marks-file/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BoardMarksFile, WhatIsWrittenReadsBackWithItsHistory) {
    BoardModel b = Ring();
    // Two steps, the five-cell run counting as one; undoing it leaves one step to undo and one to
    // redo. The marks placed with Set add no step.
    b.Mark({1, 0}, TypeCheck::Question);
    b.PaintRun({0, 4}, {4, 4}, TypeCheck::Question);
    b.Undo();
    BoardModel back = Ring();
    BoardMarksFile::Extra extra;
    std::string why;
    ASSERT_TRUE(BoardMarksFile::Decode(BoardMarksFile::Encode(b, {42.5}), back, extra, why)) << why;
    EXPECT_EQ(back.marks(), b.marks());
    EXPECT_EQ(back.undoCount(), 1u);
    EXPECT_EQ(back.redoCount(), 1u);
    EXPECT_DOUBLE_EQ(extra.seconds, 42.5);
    // Redoing on the decoded board shows that the step came back with its cells, not just as a
    // count.
    back.Redo();
    EXPECT_EQ(back.At(4, 4), TypeCheck::Question);
}

TEST(BoardMarksFile, TheCorpusFilesAreTakenOrRefusedWhole) {
    const struct {
        const char* file;
        bool taken;
    } cases[] = {
        {"crosses-and-history.json", true}, {"a-step-to-redo.json", true},  {"another-size.json", false},
        {"other-filled-cells.json", false}, {"broken-history.json", false}, {"wrong-types.json", false},
        {"deep-brackets.json", false},      {"truncated.json", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        BoardModel b = Ring();
        BoardMarksFile::Extra extra;
        std::string why;
        EXPECT_EQ(BoardMarksFile::Decode(Corpus(c.file), b, extra, why), c.taken) << why;
        EXPECT_EQ(b.At(0, 0), TypeCheck::Yes);
        // Ring leaves this cell unmarked, so a refused file that had applied some marks before
        // failing could show up here.
        EXPECT_EQ(b.At(1, 0), c.taken && std::string(c.file) == "crosses-and-history.json"
                                  ? TypeCheck::Question
                                  : TypeCheck::None);
    }
}

}  // namespace
