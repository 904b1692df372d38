// The game's application object: the hooks the platform calls at start-up and on going to and from the
// background. The platform owns the window and the frame loop.
#pragma once

namespace vt {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class Application {
public:
    virtual ~Application() = default;
    // Before the view is created.
    virtual void initGLContextAttrs() {}
    // Once, when the app has started; false quits.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window lost the keyboard focus (another window came in front) or is being minimised; the app
    // is still drawn. Called before applicationDidEnterBackground when both happen.
    virtual void applicationDidLoseFocus() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }
    static GLContextAttrs& contextAttrs() {
        static GLContextAttrs attrs;
        return attrs;
    }
};

}  // namespace vt
