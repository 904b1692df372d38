// The game's application object with a session's recorder or replayer beside it: told of the launch
// before the game is, and of every focus and background change as the game hears of it.
#pragma once

#include <functional>

#include "engine/scene/Application.h"

class SessionApplication : public vt::Application {
public:
    explicit SessionApplication(vt::Application& game) : game(game) {}

    // Before the game launches, with the frame already sized.
    std::function<void()> onLaunch;
    // ReplayEvent::AppEvent, before the game hears of it.
    std::function<void(int event)> onAppEvent;

    void initGLContextAttrs() override { game.initGLContextAttrs(); }
    bool applicationDidFinishLaunching() override;
    void applicationDidLoseFocus() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The game's own hooks, for a replay that plays the recorded changes.
    void deliverAppEvent(int event);

private:
    vt::Application& game;
};
