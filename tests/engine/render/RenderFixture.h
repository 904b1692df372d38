// Fixtures for the render tests: a temp folder with small PNG, .fnt and .plist files made on the spot, fresh
// caches per test, and (for pixel tests) one offscreen SDL GL context for the whole binary with a
// GLRenderer installed in the director.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/scene/Director.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace vt::testing {

class RenderFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TextureCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        BMFontConfiguration::purgeCache();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        TextureCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
    }

    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
    std::string writeText(const std::string& name, const std::string& text) const {
        return dir_.write(name, text);
    }
    std::string writePng(const std::string& name, const Image& image) const {
        EXPECT_TRUE(image.savePng(path(name)));
        return path(name);
    }
    std::string solidPng(const std::string& name, int w, int h, const Color4B& color) const {
        return writePng(name, Image(w, h, color));
    }

private:
    TempDir dir_{"vt-render"};
};

// One offscreen window and GL 3.3 core context for the whole binary; SDL_VIDEODRIVER=offscreen gives it
// without a display.
class GLContext {
public:
    static constexpr int kSize = 128;
    static GLContext& get() {
        static GLContext context;
        return context;
    }
    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

private:
    GLContext() {
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        window_ =
            SDL_CreateWindow("vt render test", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (!context_) error_ = SDL_GetError();
    }
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
};

class GLFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        ASSERT_TRUE(GLContext::get().ok()) << GLContext::get().error();
        View* view = Director::getInstance()->getView();
        view->setFrameSize(GLContext::kSize, GLContext::kSize);
        view->setDesignResolutionSize(GLContext::kSize, GLContext::kSize, ResolutionPolicy::NO_BORDER);
        auto renderer = GLRenderer::create(&SDL_GL_GetProcAddress);
        ASSERT_TRUE(renderer);
        gl_ = renderer.get();
        Director::getInstance()->setRenderer(std::move(renderer));
    }
    void TearDown() override {
        Director::getInstance()->setRenderer(nullptr);
        RenderFixture::TearDown();
    }

    // Draws the running scene once and reads the frame back.
    Image frame() {
        Director::getInstance()->drawScene();
        Image image;
        EXPECT_TRUE(gl_->readPixels(image));
        return image;
    }
    // A pixel by design coordinates (origin bottom-left) on a frame the size of the design.
    static Color4B at(const Image& image, int x, int y) { return image.pixel(x, image.height() - 1 - y); }
    const FrameStats& stats() const { return gl_->lastFrameStats(); }

    GLRenderer* gl_ = nullptr;
};

}  // namespace vt::testing
