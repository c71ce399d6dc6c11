#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/FrameStepper.h"
#include "support/FreshProcess.h"

namespace ui_test {

// A font whose every character is half the pixel size wide, so line breaks are easy to work out.
class FakeFont : public engine::FontRasterizer {
public:
    Metrics GetMetrics(int px, bool) override {
        float p = static_cast<float>(px);
        return {p * 0.8f, p * 0.2f, p * 1.2f};
    }
    float MeasureWidth(std::string_view s, int px, bool bold) override {
        return static_cast<float>(s.size()) * px * (bold ? 0.6f : 0.5f);
    }
    std::shared_ptr<engine::Texture2D> Render(std::string_view s, int px, bool bold) override {
        ++renders;
        int w = static_cast<int>(MeasureWidth(s, px, bold) + 0.5f);
        return std::make_shared<engine::Texture2D>(w > 0 ? w : 1, px);
    }
    int renders = 0;
};

// A runtime with one canvas (540 x 960 reference) and an event system, and the pointer driven by hand:
// every Step feeds input for one frame and runs it.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvasObject = engine::GameObject::Create("Canvas");
        engine::RectTransform::Of(canvasObject);
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {540.0f, 960.0f};
        canvas->matchWidthOrHeight = 0.0f;
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // A child of `parent` (the canvas when null) with a RectTransform placed by its pivot and size.
    engine::GameObject* Box(const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                            engine::GameObject* parent = nullptr, bool withImage = true) {
        engine::GameObject* go =
            engine::GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        engine::RectTransform* rt = engine::RectTransform::Of(go);
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->pivot = {0.0f, 0.0f};
        rt->sizeDelta = size;
        rt->set_anchoredPosition(pos);
        if (withImage)
            go->AddComponent<engine::Image>();
        return go;
    }

    void Step(const std::function<void()>& feed = {}) { stepper.Step(feed); }
    void Steps(int n) { stepper.Frames(n); }
    void MoveTo(float x, float y) {
        Step([=] { engine::Input::MouseMove(x, y); });
    }
    void Press(float x, float y) { stepper.Press(x, y); }
    void Release(float x, float y) { stepper.Release(x, y); }
    void Click(float x, float y) { stepper.Click(x, y); }

    test_support::FreshProcess fresh;  // first: made before the runtime, gone after it
    engine::Runtime rt;
    test_support::FrameStepper stepper{rt, test_support::FrameStepper::Input::NewFrame};
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

inline void ExpectRect(const engine::Rect& got, const engine::Rect& want, const std::string& what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

}  // namespace ui_test
