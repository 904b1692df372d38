// The game's application object: the start-up steps and the background/foreground hooks.
#pragma once

#include "engine/scene/Application.h"

class AppDelegate : private vt::Application {
public:
    // The platform drives the game through the engine's application hooks.
    vt::Application& application() { return *this; }

    static constexpr const char* kTitle = "Vantorra";
    // The window's (and the desktop entry's) icon, a content file.
    static constexpr const char* kIcon = "Vantorra.png";

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidLoseFocus() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
