/*
 * Wraps the game's application object so that each launch, focus or background change first runs
 * an optional hook and is then passed on to the game.
 */
#include "app/SessionApplication.h"

#include "app/ReplayFile.h"

bool SessionApplication::applicationDidFinishLaunching() {
    if (onLaunch) onLaunch();
    return game.applicationDidFinishLaunching();
}

void SessionApplication::applicationDidLoseFocus() {
    if (onAppEvent) onAppEvent(ReplayEvent::LoseFocus);
    game.applicationDidLoseFocus();
}

void SessionApplication::applicationDidEnterBackground() {
    if (onAppEvent) onAppEvent(ReplayEvent::Background);
    game.applicationDidEnterBackground();
}

void SessionApplication::applicationWillEnterForeground() {
    if (onAppEvent) onAppEvent(ReplayEvent::Foreground);
    game.applicationWillEnterForeground();
}

// Calls the game directly, without onAppEvent, so a change played from a replay is not reported as
// a new one. Other values are ignored.
void SessionApplication::deliverAppEvent(int event) {
    switch (event) {
        case ReplayEvent::LoseFocus:
            game.applicationDidLoseFocus();
            break;
        case ReplayEvent::Background:
            game.applicationDidEnterBackground();
            break;
        case ReplayEvent::Foreground:
            game.applicationWillEnterForeground();
            break;
        default:
            break;
    }
}
