// The number board's stored game (the "MD" text): "c0,…,c15,best,score,aim", then played on.
#include <cstdlib>

#include "fuzz/FuzzSetup.h"
#include "minigame/NumberBoard.h"

namespace {

// Loads the input as a stored board, saves it and plays on, running this check on the played board
// after the load, each slide and takeBest. A broken rule aborts, which the fuzzer reports as a
// crash.
void check(const NumberBoard& board) {
    for (int cell = 0; cell < NumberBoard::kCells; ++cell) {
        const int n = board.at(cell);
        if (n != 0 && !NumberBoard::isTileNumber(n)) std::abort();
    }
    if (board.getScore() < 0 || board.getBest() < 0 || !NumberBoard::isTileNumber(board.getAim()))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NumberBoard board;
    const NumberBoard::Loaded loaded = board.load(fuzz::text(data, size));
    check(board);
    // What is saved reads back as the same game.
    const std::string saved = board.save();
    NumberBoard again;
    // Only a resumed game has to survive the round trip, compared as saved text.
    if (loaded == NumberBoard::Loaded::Resumed &&
        (again.load(saved) != NumberBoard::Loaded::Resumed || again.save() != saved))
        std::abort();
    // Four rounds of four directions, sixteen slides in all.
    for (int round = 0; round < 4; ++round) {
        for (auto slide : {NumberBoard::Slide::Left, NumberBoard::Slide::Up, NumberBoard::Slide::Right,
                           NumberBoard::Slide::Down}) {
            board.slide(slide);
            check(board);
        }
    }
    board.takeBest();
    check(board);
    return 0;
}
