/*
 * Keeps the game as plain integers, 0 for an empty cell, and settles a slide completely before
 * anything is animated. A slide works through each line from the wall outwards and reports its
 * moves as steps; a caller that replays them has to keep their order, since a later step can build
 * on an earlier one. Each merge goes through addScore, which also raises the aim. Saving and
 * loading only convert to and from text; the caller does the storing.
 */
#include "minigame/NumberBoard.h"

#include <climits>

#include "data/UsualHelper.h"

namespace {

struct CoinRow {
    int number, coins;
};
// Also the list of valid tiles: isTileNumber looks for a coin value other than 0, so a row with 0
// coins would not count as a tile.
constexpr CoinRow kCoins[] = {{2, 10},       {4, 10},        {8, 10},      {16, 10},      {32, 10},
                              {64, 100},     {128, 200},     {256, 300},   {512, 400},    {1024, 800},
                              {2048, 1000},  {4096, 2000},   {8192, 3000}, {16384, 5000}, {32768, 7000},
                              {65536, 8000}, {131072, 10000}};

// A slide seen as four lines, each read from the wall the tiles go to: position 0 touches the wall.
int lineCell(NumberBoard::Slide direction, int line, int position) {
    constexpr int last = NumberBoard::kSide - 1;
    switch (direction) {
        case NumberBoard::Slide::Left:
            return NumberBoard::index(line, position);
        case NumberBoard::Slide::Right:
            return NumberBoard::index(line, last - position);
        case NumberBoard::Slide::Up:
            return NumberBoard::index(position, line);
        case NumberBoard::Slide::Down:
            return NumberBoard::index(last - position, line);
    }
    return 0;
}

}  // namespace

int NumberBoard::getNumCoin(int n) {
    for (const CoinRow& row : kCoins)
        if (row.number == n) return row.coins;
    return 0;
}

void NumberBoard::place(int cell, int number) {
    if (cell < 0 || cell >= kCells) return;
    cells[cell] = number == 0 || isTileNumber(number) ? number : 2;
}

void NumberBoard::restart() {
    cells.fill(0);
    score = 0;
    aim = kFirstAim;
}

NumberBoard::SlideResult NumberBoard::slide(Slide direction) {
    SlideResult result;
    for (int line = 0; line < kSide; ++line) {
        // Sliding left, 2 2 2 2 becomes 4 4, but 2 2 4 8 collapses into a single 16: the new 4
        // merges with the 4, and that 8 with the 8.
        for (int position = 0; position < kSide; ++position) {
            int from = lineCell(direction, line, position);
            if (cells[from] == 0) continue;
            int target = -1;
            bool merge = false;
            for (int beyond = position - 1; beyond >= 0; --beyond) {
                int cell = lineCell(direction, line, beyond);
                if (cells[cell] == 0) {
                    target = cell;  // the farthest empty cell reached wins
                    continue;
                }
                // Two of the largest tile stay two: twice it has no tile, picture or coin value.
                if (cells[cell] == cells[from] && cells[from] < kLargest) {
                    // Replaces an empty cell found on the way, so the tile lands on its equal.
                    target = cell;
                    merge = true;
                }
                // The first tile met ends the search, merged or not; an empty cell found before it
                // remains the target.
                break;
            }
            if (target < 0) continue;
            Step step;
            step.from = from;
            step.to = target;
            step.merge = merge;
            // Doubling at once lets a tile visited later merge with this one in the same slide.
            step.number = merge ? 2 * cells[from] : cells[from];
            // The target lies nearer the wall than the start, so these two writes cannot hit the
            // same cell.
            cells[target] = step.number;
            cells[from] = 0;
            if (merge) step.payout = addScore(step.number);
            result.moved = true;
            result.steps.push_back(step);
        }
    }
    return result;
}

NumberBoard::Payout NumberBoard::addScore(int value) {
    // Stops at INT_MAX; the test subtracts so that it cannot overflow itself.
    score = value > 0 && score > INT_MAX - value ? INT_MAX : score + value;
    Payout payout;
    if (value < aim) return payout;
    payout.reached = true;
    // Read before the aim changes: a 64 against the aim 64 pays 100 and makes the aim 128. At
    // 131072 the aim stays, so each further tile of that size pays 10000.
    payout.reward = getNumCoin(aim);
    aim = changedNumber(aim, value);
    return payout;
}

bool NumberBoard::checkGameOver() const {
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            int n = at(row, column);
            if (n == 0) return false;
            if (n >= kLargest) continue;  // never merges
            // Looking right and down is enough to test each pair of neighbours once.
            if (column + 1 < kSide && at(row, column + 1) == n) return false;
            if (row + 1 < kSide && at(row + 1, column) == n) return false;
        }
    }
    return true;
}

bool NumberBoard::hasEmptyCell() const {
    return tileCount() < kCells;
}

int NumberBoard::tileCount() const {
    int count = 0;
    for (int n : cells) count += n != 0;
    return count;
}

int NumberBoard::pickEmptyCell(long (*draw)()) const {
    // Without this the loop below would never end on a full board.
    if (!hasEmptyCell()) return -1;
    for (;;) {
        int row = static_cast<int>(draw() % kSide);
        int column = static_cast<int>(draw() % kSide);
        // A negative draw leaves a negative remainder, which is drawn again like an occupied cell.
        if (row >= 0 && column >= 0 && at(row, column) == 0) return index(row, column);
    }
}

bool NumberBoard::takeBest() {
    // Equalling the best score does not count as a new best.
    if (score <= best) return false;
    best = score;
    return true;
}

std::string NumberBoard::save() const {
    std::string text;
    // The order has to match load, which reads the items by position.
    for (int n : cells) text += UsualHelper::parseString(n) + ",";
    return text + UsualHelper::parseString(best) + "," + UsualHelper::parseString(score) + "," +
           UsualHelper::parseString(aim);
}

NumberBoard::Loaded NumberBoard::load(const std::string& text) {
    std::vector<std::string> items;
    UsualHelper::split(text, ",", items);
    // Done before the count is checked, so unreadable text leaves a clean board; restart keeps the
    // best score, hence the separate reset below.
    restart();
    if (items.size() != kStoredItems) {
        best = 0;
        return Loaded::Fresh;
    }
    for (int cell = 0; cell < kCells; ++cell) place(cell, UsualHelper::parseInt(items[cell]));
    // Counters that no game can reach are read as a new game's.
    best = UsualHelper::parseInt(items[kCells]);
    score = UsualHelper::parseInt(items[kCells + 1]);
    aim = UsualHelper::parseInt(items[kCells + 2]);
    if (best < 0) best = 0;
    if (score < 0) score = 0;
    // Both tests are needed: 32 is a tile's number but below the first aim, 100 is above it but no
    // tile's.
    if (aim < kFirstAim || !isTileNumber(aim)) aim = kFirstAim;
    // An empty board would take no swipe and never end, so it counts as finished too.
    if (checkGameOver() || tileCount() == 0) return Loaded::Lost;
    return Loaded::Resumed;
}
