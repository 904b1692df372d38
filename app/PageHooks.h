// What a page's test script asks the running game, as plain C functions the browser build exports
// (Module._vt_page_…): the browser test drives the game by its own state and frames, not by the clock.
#pragma once

extern "C" {
// The running game as the script command `dump` writes it (progress, switches, the scene's node tree), as
// JSON; valid until the next call.
const char* vt_page_dump();
// Frames the game has stepped since it started.
double vt_page_frames();
// 1 when a tap given before the next frame drops the swinging floor square on the tower, 0 when a floor
// swings but not there yet, -1 when no floor swings on the screen.
int vt_page_aim();
}
