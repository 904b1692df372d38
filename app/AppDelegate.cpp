/*
 * Brings the game up and ties it to the window's life: launch prepares the view, fits the screen
 * and starts the loading scene, after which losing focus pauses a running round and the background
 * hooks stop and restart the animation.
 */
#include "app/AppDelegate.h"

#include "app/LoadingScene.h"
#include "app/MainScene.h"
#include "app/PageHooks.h"
#include "engine/scene/Director.h"
#include "ui/VisibleHelper.h"

void AppDelegate::initGLContextAttrs() {
    setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    pageMark("launched");
    vt::Director* director = vt::Director::getInstance();
    // A view that exists already keeps its title and is not set up again.
    if (!director->hasView()) {
        director->getView()->setTitle(kTitle);
        director->setViewCreated();
    }
    VisibleHelper::adaptScreen();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(LoadingScene::createScene());
    return true;
}

void AppDelegate::applicationDidLoseFocus() {
    MainScene::pauseRunningRound();
}

// Audio is left alone: the host pauses and resumes it. (A minimised window has lost the focus first.)
void AppDelegate::applicationDidEnterBackground() {
    vt::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    vt::Director::getInstance()->startAnimation();
}
