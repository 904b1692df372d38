// The board's rules alone: slides in their visiting order with the merge-with-a-just-formed-tile rule,
// scoring and aim rewards, the game-over test, spawning cells and the stored text.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "minigame/NumberBoard.h"

namespace {

using Cells = std::array<int, NumberBoard::kCells>;
using Slide = NumberBoard::Slide;

// Places the numbers on a new board, so the score is 0 and the aim 64 until a slide merges. A
// short list such as {32, 32, 0, 0} fills up with zeros, which are empty cells.
NumberBoard boardOf(const Cells& cells) {
    NumberBoard board;
    for (int i = 0; i < NumberBoard::kCells; ++i) board.place(i, cells[i]);
    return board;
}

// Reads the whole board back so that one comparison covers all 16 cells, untouched ones included.
Cells cellsOf(const NumberBoard& board) {
    Cells cells{};
    for (int i = 0; i < NumberBoard::kCells; ++i) cells[i] = board.at(i);
    return cells;
}

std::string show(const Cells& cells) {
    std::string text;
    for (int i = 0; i < NumberBoard::kCells; ++i) text += (i % 4 ? " " : "\n") + std::to_string(cells[i]);
    return text;
}

TEST(NumberBoardTest, RowsSlidLeft) {
    struct Case {
        std::array<int, 4> row, after;
        int gained;
        bool moved;
    };
    // Tiles are visited from the wall outwards, and each stops at the first tile it meets or
    // merges into it. In 2 2 2 2 the third 2 meets the new 4 and stops, then the fourth joins it:
    // 4 4, 8 points. In 2 2 4 8 every merge feeds the next: 4 + 8 + 16 = 28.
    const std::vector<Case> cases = {
        {{2, 2, 2, 2}, {4, 4, 0, 0}, 8, true},
        // The 4 made first is met again by the 4 behind it.
        {{2, 2, 4, 0}, {8, 0, 0, 0}, 12, true},
        {{4, 4, 4, 4}, {8, 8, 0, 0}, 16, true},
        {{2, 2, 4, 8}, {16, 0, 0, 0}, 28, true},
        {{4, 0, 4, 4}, {8, 4, 0, 0}, 8, true},
        {{2, 0, 0, 2}, {4, 0, 0, 0}, 4, true},
        {{0, 0, 0, 2}, {2, 0, 0, 0}, 0, true},
        {{8, 4, 8, 0}, {8, 4, 8, 0}, 0, false},
        {{2, 4, 8, 16}, {2, 4, 8, 16}, 0, false},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        Cells cells{};
        for (int i = 0; i < 4; ++i) cells[NumberBoard::index(2, i)] = c.row[i];
        NumberBoard board = boardOf(cells);
        NumberBoard::SlideResult result = board.slide(Slide::Left);
        std::array<int, 4> after{};
        for (int i = 0; i < 4; ++i) after[i] = board.at(2, i);
        SCOPED_TRACE(::testing::Message()
                     << c.row[0] << "," << c.row[1] << "," << c.row[2] << "," << c.row[3]);
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(board.getScore(), c.gained);
        EXPECT_EQ(result.moved, c.moved);
        // moved and steps have to agree: a slide that moves nothing leaves no step, and the
        // reverse.
        EXPECT_EQ(result.moved, !result.steps.empty());
    }
}

TEST(NumberBoardTest, EachDirectionOnOneBoard) {
    const Cells start = {2, 2, 0, 4,  //
                         0, 4, 4, 4,  //
                         8, 0, 8, 2,  //
                         2, 0, 0, 2};
    struct Case {
        Slide direction;
        Cells after;
        int gained;
    };
    // A formed tile does not run on by itself; only a tile visited later can join it. Right in row
    // 0, 2 2 0 4: the 4 is at the wall, the 2s make a 4 beside it, and the two 4s stay apart.
    // Left, the 2s meet first, and the 4 behind joins them as 8.
    const std::vector<Case> cases = {
        {Slide::Left, {8, 0, 0, 0, 8, 4, 0, 0, 16, 2, 0, 0, 4, 0, 0, 0}, 40},
        {Slide::Right, {0, 0, 4, 4, 0, 0, 4, 8, 0, 0, 16, 2, 0, 0, 0, 4}, 32},
        {Slide::Up, {2, 2, 4, 8, 8, 4, 8, 4, 2, 0, 0, 0, 0, 0, 0, 0}, 12},
        {Slide::Down, {0, 0, 0, 0, 2, 0, 0, 0, 8, 2, 4, 4, 2, 4, 8, 8}, 12},
    };
    for (const Case& c : cases) {
        NumberBoard board = boardOf(start);
        board.slide(c.direction);
        SCOPED_TRACE(static_cast<int>(c.direction));
        EXPECT_EQ(cellsOf(board), c.after) << show(cellsOf(board));
        EXPECT_EQ(board.getScore(), c.gained);
    }
}

TEST(NumberBoardTest, StepsComeNearestTheWallFirstAndNameWhatMerged) {
    // Column 1 slid down: rows 3, 2, 1, 0 are visited in that order.
    Cells cells{};
    cells[NumberBoard::index(0, 1)] = 2;
    cells[NumberBoard::index(1, 1)] = 2;
    cells[NumberBoard::index(3, 1)] = 8;
    NumberBoard board = boardOf(cells);
    NumberBoard::SlideResult result = board.slide(Slide::Down);
    // The 8 already lies at the wall and gives no step. ASSERT ends the test on another count,
    // since the lines below index both steps.
    ASSERT_EQ(result.steps.size(), 2u);
    EXPECT_EQ(result.steps[0].from, NumberBoard::index(1, 1));
    EXPECT_EQ(result.steps[0].to, NumberBoard::index(2, 1));
    EXPECT_FALSE(result.steps[0].merge);
    EXPECT_EQ(result.steps[1].from, NumberBoard::index(0, 1));
    // Both steps end on the same cell: the second builds on the first, so they must be applied in
    // order.
    EXPECT_EQ(result.steps[1].to, NumberBoard::index(2, 1));
    EXPECT_TRUE(result.steps[1].merge);
    EXPECT_EQ(result.steps[1].number, 4);
}

TEST(NumberBoardTest, GameOverNeedsAFullBoardWithoutEqualNeighbours) {
    // Each number is twice the one before, so no neighbours are equal. A case then changes one
    // cell: 4096 at (3, 3) matches the cell above, 32768 the one to its left, 4 at (0, 0) the one
    // to its right.
    const Cells distinct = {2,    4,     8,     16,    //
                            32,   64,    128,   256,   //
                            512,  1024,  2048,  4096,  //
                            8192, 16384, 32768, 65536};
    struct Case {
        const char* name;
        int cell, number;
        bool over;
    };
    const std::vector<Case> cases = {
        {"all different", 0, 2, true},
        {"an empty cell", 5, 0, false},
        {"a pair in the last column", NumberBoard::index(3, 3), 4096, false},
        {"a pair in the last row", NumberBoard::index(3, 3), 32768, false},
        {"a pair in the first row", NumberBoard::index(0, 0), 4, false},
    };
    for (const Case& c : cases) {
        Cells cells = distinct;
        cells[c.cell] = c.number;
        NumberBoard board = boardOf(cells);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(board.checkGameOver(), c.over);
        if (!c.over) continue;
        // Over has to mean that none of the four slides moves a tile; as none does, they can share
        // one board.
        for (Slide s : {Slide::Left, Slide::Right, Slide::Up, Slide::Down})
            EXPECT_FALSE(board.slide(s).moved);
    }
}

TEST(NumberBoardTest, ReachingTheAimPaysItsCoinsAndRaisesIt) {
    struct Case {
        std::vector<int> values;  // merged numbers, in order
        int reward;               // what the last one paid
        bool reached;
        int aim, score;
    };
    // A number equal to the aim pays the aim's coins and doubles it: 64 pays 100 and the aim
    // becomes 128, so a second 64 pays nothing. The score adds up merged numbers whether or not
    // they pay: 64 + 128 + 256 + 512 + 1024 = 1984.
    const std::vector<Case> cases = {
        {{32}, 0, false, 64, 32},
        {{64}, 100, true, 128, 64},
        {{64, 64}, 0, false, 128, 128},
        {{64, 128}, 200, true, 256, 192},
        // Past the aim at once: the old aim's coins, and the new number becomes the aim.
        {{256}, 100, true, 256, 256},
        {{64, 128, 256, 512, 1024}, 800, true, 2048, 1984},
    };
    for (const Case& c : cases) {
        NumberBoard board;
        NumberBoard::Payout payout;
        for (int v : c.values) payout = board.addScore(v);
        SCOPED_TRACE(c.values.back());
        EXPECT_EQ(payout.reached, c.reached);
        EXPECT_EQ(payout.reward, c.reward);
        EXPECT_EQ(board.getAim(), c.aim);
        EXPECT_EQ(board.getScore(), c.score);
    }
    // Through a slide: the merge's step carries the payout.
    NumberBoard board = boardOf({32, 32, 0, 0});
    NumberBoard::SlideResult result = board.slide(Slide::Left);
    ASSERT_EQ(result.steps.size(), 1u);
    EXPECT_TRUE(result.steps[0].payout.reached);
    EXPECT_EQ(result.steps[0].payout.reward, 100);
    EXPECT_EQ(board.getAim(), 128);
    EXPECT_EQ(NumberBoard::getNumCoin(board.getAim()), 200);
}

TEST(NumberBoardTest, ScoreStopsAtTheLargestInt) {
    NumberBoard board;
    // The score starts 47 below the largest int, so adding 131072 would overflow. One tile is on
    // the board because a board without tiles loads as Lost.
    ASSERT_EQ(board.load("2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2147483600,64"), NumberBoard::Loaded::Resumed);
    board.addScore(131072);
    EXPECT_EQ(board.getScore(), 2147483647);
}

// Found by fuzzing the stored text: two of the largest tile made 262144, a number with no tile.
TEST(NumberBoardTest, TheLargestTileDoesNotMerge) {
    const int L = NumberBoard::kLargest;
    NumberBoard board = boardOf({L, L, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(board.slide(Slide::Left).moved);
    EXPECT_EQ(board.at(0), L);
    EXPECT_EQ(board.at(1), L);
    // The pair still slides to the wall as two tiles; it just does not join, and scores nothing.
    EXPECT_TRUE(board.slide(Slide::Right).moved);
    EXPECT_EQ(cellsOf(board), (Cells{0, 0, L, L, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(board.getScore(), 0);
    // A full board of them is over.
    Cells full;
    full.fill(L);
    EXPECT_TRUE(boardOf(full).checkGameOver());
    // Two 65536 still make the largest, and an aim of the largest stays the largest.
    NumberBoard halves = boardOf({L / 2, L / 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    halves.slide(Slide::Left);
    EXPECT_EQ(halves.at(0), L);
    EXPECT_EQ(NumberBoard::changedNumber(L, L), L);
    // 131072 passes the aim of 64 and becomes the aim itself; doubling it would ask for a number
    // no tile can have.
    EXPECT_TRUE(NumberBoard::isTileNumber(halves.getAim()));
}

TEST(NumberBoardTest, SpawnCellsComeFromRowThenColumnDrawsUntilOneIsEmpty) {
    // Static, so the lambda can use them without a capture and can be passed as a plain function.
    static std::vector<long> draws;
    static size_t next;
    auto draw = []() -> long { return draws[next++ % draws.size()]; };
    Cells cells{};
    cells[NumberBoard::index(0, 1)] = 2;
    NumberBoard board = boardOf(cells);
    // Taken modulo 4, in pairs of row and column: 4, 5 give (0, 1) and 7, 2 give (3, 2). A taken
    // cell costs a whole new pair, hence four draws.
    draws = {4, 5, 7, 2};  // (0, 1) is taken; then (3, 2)
    next = 0;
    EXPECT_EQ(board.pickEmptyCell(draw), NumberBoard::index(3, 2));
    EXPECT_EQ(next, 4u);
    Cells full;
    full.fill(2);
    // A full board has to return -1, as drawing until a cell is empty would never end.
    EXPECT_EQ(boardOf(full).pickEmptyCell(draw), -1);
}

TEST(NumberBoardTest, StoredTextRoundTrips) {
    NumberBoard board = boardOf({2, 0, 0, 4, 0, 0, 0, 0, 0, 0, 16384, 0, 0, 0, 0, 131072});
    board.addScore(64);
    const std::string text = board.save();
    // Sixteen cells by rows, then best, score and aim. addScore(64) made the score 64 and the aim
    // 128, and leaves the best at 0.
    EXPECT_EQ(text, "2,0,0,4,0,0,0,0,0,0,16384,0,0,0,0,131072,0,64,128");
    NumberBoard again;
    EXPECT_EQ(again.load(text), NumberBoard::Loaded::Resumed);
    EXPECT_EQ(again.save(), text);
}

TEST(NumberBoardTest, StoredTextsThatDoNotReadStartAgain) {
    struct Case {
        const char* name;
        std::string text;
        NumberBoard::Loaded loaded;
        int best;
        std::string saved;  // the board as loaded; "" when it starts again
    };
    const std::string fullNoPair = "2,4,2,4,4,2,4,2,2,4,2,4,4,2,4,2";
    // Fresh drops the stored best, even when 9 stands in its place; Lost keeps it, here 900. In a
    // Resumed text, numbers of no tile become 2 but the x reads as 0, negative counters become 0,
    // and the aim of 48 becomes 64.
    const std::vector<Case> cases = {
        {"absent", "", NumberBoard::Loaded::Fresh, 0, ""},
        {"not a list", "hello", NumberBoard::Loaded::Fresh, 0, ""},
        {"18 items", "2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9,8", NumberBoard::Loaded::Fresh, 0, ""},
        {"20 items", "2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9,8,64,1", NumberBoard::Loaded::Fresh, 0, ""},
        {"a trailing comma", "2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9,8,64,", NumberBoard::Loaded::Fresh, 0, ""},
        {"a lost game", fullNoPair + ",900,300,256", NumberBoard::Loaded::Lost, 900, ""},
        {"no tile", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,900,300,256", NumberBoard::Loaded::Lost, 900, ""},
        {"numbers that are no tile's", "3,100,-4,x,262144,1,0,0,0,0,0,0,0,0,0,7,5,4,128",
         NumberBoard::Loaded::Resumed, 5, "2,2,2,0,2,2,0,0,0,0,0,0,0,0,0,2,5,4,128"},
        {"counters no game reaches", "2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-5,-9,48", NumberBoard::Loaded::Resumed,
         0, "2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,64"},
    };
    for (const Case& c : cases) {
        NumberBoard board;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(board.load(c.text), c.loaded);
        EXPECT_EQ(board.getBest(), c.best);
        if (!c.saved.empty()) {
            EXPECT_EQ(board.save(), c.saved);
        }
    }
}

TEST(NumberBoardTest, TileNumbersAndTheirCoins) {
    struct Case {
        int number, coins;
    };
    // 1 and 262144 are powers of two but outside the tiles' range of 2 to 131072, so they pay
    // nothing.
    const std::vector<Case> cases = {{2, 10},      {32, 10},     {64, 100},     {128, 200},      {1024, 800},
                                     {2048, 1000}, {8192, 3000}, {16384, 5000}, {131072, 10000}, {0, 0},
                                     {1, 0},       {6, 0},       {-2, 0},       {262144, 0}};
    for (const Case& c : cases) EXPECT_EQ(NumberBoard::getNumCoin(c.number), c.coins) << c.number;
    NumberBoard board;
    board.place(3, 100);
    board.place(4, 4096);
    EXPECT_EQ(board.at(3), 2);
    EXPECT_EQ(board.at(4), 4096);
}

}  // namespace
