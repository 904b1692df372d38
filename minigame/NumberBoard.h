// The number board's rules, without any node: the 16 cells, the slides in their visiting order, merges,
// scoring with the aim's coin rewards, the game-over test and the stored text. NumberLayer animates
// what a slide decided; tests drive this class alone.
#pragma once

#include <array>
#include <string>
#include <vector>

class NumberBoard {
public:
    static constexpr int kSide = 4;
    static constexpr int kCells = kSide * kSide;
    static constexpr int kFirstAim = 64;
    static constexpr int kCrownFrom = 16384;
    static constexpr int kLargest = 131072;
    // 16 cells, best, score, aim.
    static constexpr int kStoredItems = kCells + 3;

    enum class Slide { Left, Right, Up, Down };

    // Making a tile at least as large as the aim pays the old aim's coin value and raises the aim.
    struct Payout {
        bool reached = false;
        int reward = 0;
    };

    // One tile that moved, in the order the slide visited it.
    struct Step {
        int from = 0, to = 0;  // cell indices
        bool merge = false;    // landed on a tile of its own number, which goes
        int number = 0;        // the moving tile's number afterwards
        Payout payout;         // what its merge paid
    };

    struct SlideResult {
        bool moved = false;
        std::vector<Step> steps;
    };

    enum class Loaded {
        Resumed,  // a game to play on
        Lost,     // the stored game is over (or holds no tile): start again, the best score kept
        Fresh,    // no stored game, or one that does not read: start again from nothing
    };

    static int index(int row, int column) { return row * kSide + column; }
    static int rowOf(int cell) { return cell / kSide; }
    static int columnOf(int cell) { return cell % kSide; }

    // 0 for an empty cell.
    int at(int cell) const { return cells[cell]; }
    int at(int row, int column) const { return cells[index(row, column)]; }
    // A number that is no tile's (not a power of two from 2 to 131072) becomes 2; 0 empties the cell.
    void place(int cell, int number);
    // Cells empty, score 0, aim 64; the best score stays.
    void restart();

    SlideResult slide(Slide direction);
    Payout addScore(int value);
    // No empty cell and no two equal neighbours across all 24 pairs (two of the largest tile do not merge,
    // so they do not count).
    bool checkGameOver() const;
    bool hasEmptyCell() const;
    int tileCount() const;
    // Draws row, then column, each as draw() mod 4, until the cell is empty; -1 on a full board.
    int pickEmptyCell(long (*draw)()) const;
    // Raises the best score to the score; true when it did.
    bool takeBest();

    // "c0,…,c15,best,score,aim".
    std::string save() const;
    Loaded load(const std::string& text);

    int getScore() const { return score; }
    int getBest() const { return best; }
    int getAim() const { return aim; }

    static bool isTileNumber(int n) { return getNumCoin(n) != 0; }
    // 0 for a number that is not a tile's.
    static int getNumCoin(int n);
    // The aim tile's change rule: doubles on its own number, otherwise takes the new one; never past
    // the largest tile.
    static int changedNumber(int current, int n) { return n == current && n < kLargest ? 2 * n : n; }

private:
    std::array<int, kCells> cells{};
    int score = 0;
    int best = 0;
    int aim = kFirstAim;
};
