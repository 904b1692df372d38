// What a page's test script asks the running game, as plain C functions the browser build exports
// (Module._vt_page_…): the browser test drives the game by its own state and frames, not by the clock.
#pragma once

// A step of the start marked in the page's timeline (performance.mark), for the browser test and the
// page benchmark to read; nothing outside a page.
void pageMark(const char* step);

extern "C" {
// Called by the program once its data folder is set. Before it every question answers "null" (or 0, or
// -1): the page may ask as soon as its runtime is up, and an earlier look would open the store before
// the program had said where the store lives.
void vt_page_started();
// The running game as the script command `dump` writes it (progress, switches, the scene's node tree), as
// JSON; valid until the next call.
const char* vt_page_dump();
// The same dump with where the design lies in the canvas (frame pixels, origin bottom-left), so that a
// design point can be tapped by touch: {"view": {...}, "dump": {...}}.
const char* vt_page_state();
// Frames the game has stepped since it started.
double vt_page_frames();
// 1 when a tap given before the next frame drops the swinging floor square on the tower, 0 when a floor
// swings but not there yet, -1 when no floor swings on the screen.
int vt_page_aim();
}
