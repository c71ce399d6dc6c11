#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OffscreenGl.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "platform/gl/GlRenderer.h"
#include "platform/ttf/TtfFontRasterizer.h"
#include "support/FreshProcess.h"

// A drawing test's stage: a hidden GL context of the given size (GL 3.3 core unless told), the renderer
// on it (no multisampling, so pixels are exact) and a fresh runtime for the scene. Torn down in the
// reverse order.
class GlStage : public ::testing::Test {
protected:
    // False (with the reason in `why`) when this machine gives no GL context; the test then skips.
    bool OpenStage(int width, int height, std::string& why, OffscreenGl::Api api = OffscreenGl::Api::Core33,
                   float renderScale = platform::GlRenderer::kAutoRenderScale) {
        engine::Screen::Set(width, height);
        gl_ = std::make_unique<OffscreenGl>(width, height, api);
        if (!gl_->ok()) {
            why = gl_->error();
            return false;
        }
        renderer_ = std::make_unique<platform::GlRenderer>(width, height, 0, renderScale);
        runtime_ = std::make_unique<engine::Runtime>();
        renderer_->SetWorld(&runtime_->renderWorld());
        return true;
    }
    // The stage for one of the games' own screens: the same, with the fonts, the shipped content and
    // the renderer as the runtime's backend.
    bool OpenGameStage(int width, int height, std::string& why) {
        if (!OpenStage(width, height, why))
            return false;
        if (!platform::TtfFontRasterizer::InstallDefault()) {
            why = "the fonts could not be opened";
            return false;
        }
        engine::Application::SetContentRoots({TURNERY_SOURCE_DIR "/assets"});
        runtime_->SetRenderBackend(renderer_.get());
        return true;
    }
    void TearDown() override {
        runtime_.reset();
        renderer_.reset();
        gl_.reset();
    }
    // Draws the scene as it stands and reads the frame back.
    engine::Texture2D RenderAndCapture() {
        renderer_->RenderFrame();
        engine::Texture2D frame(1, 1);
        EXPECT_TRUE(renderer_->CaptureFrame(frame));
        return frame;
    }

    test_support::FreshProcess fresh_;  // first: made before the runtime, gone after it
    std::unique_ptr<OffscreenGl> gl_;
    std::unique_ptr<platform::GlRenderer> renderer_;
    std::unique_ptr<engine::Runtime> runtime_;
};
