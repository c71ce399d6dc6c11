// The lathe's screens built whole, as the game builds them, at every size the layout check uses: what
// the player must see stays clear of the interface (the menu's piece on its stand, the carving blank and
// chisel under the first carving's hint) and the showcase's finish caption keeps to one line.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "carving/CarvingFixture.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/SceneManager.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lathe/ChiselList.h"
#include "lathe/Cutter.h"
#include "lathe/MoveCutter.h"
#include "platform/ttf/TtfFontRasterizer.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ShowCaseScene.h"
#include "screens/showCaseController.h"
#include "support/LayoutCheck.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector3;
using test_support::LayoutCheck;

std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// Used in failure messages only. The casts cut off fractions, so an edge at -0.5 is printed as 0
// although the checks see it as outside.
std::string Describe(const Rect& r) {
    return "[" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + ", " + std::to_string(static_cast<int>(r.height)) +
           "]";
}

// The comparisons are strict, so boxes that merely touch do not overlap: one spanning x from 0 to
// 10 and another starting at 10 are clear of each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class ScreenLayout : public carving_testing::CarvingTest {
protected:
    void SetUp() override {
        CarvingTest::SetUp();
        // Both asset folders are given, the one in the build tree first and the one in the source
        // tree second, since the real scenes load their content from them.
        engine::Application::SetContentRoots(
            {std::string(TURNERY_BINARY_DIR) + "/assets", std::string(TURNERY_SOURCE_DIR) + "/assets"});
        // A real font is needed here: line counts and the fit of captions depend on the true
        // widths of the letters.
        ASSERT_TRUE(platform::TtfFontRasterizer::InstallDefault());
    }
    void TearDown() override {
        // The sound manager may be gone or never made, hence the test for null. What follows
        // resets the global font, content roots and window size, so that no later test inherits
        // them.
        if (audio::SoundManager* s = audio::SoundManager::Instance.get())
            s->stopKnifeSounds();
        engine::FontRasterizer::Install(nullptr);
        engine::Application::SetContentRoots({});
        engine::Screen::Set(540, 960);
        CarvingTest::TearDown();
    }
    // The window at `w` x `h`, laid out and the camera fitted to it.
    void Window(int w, int h) {
        // The size takes effect through running frames, so every measurement in these tests is
        // read after this call and taken again for each size.
        engine::Screen::Set(w, h);
        Step();
        Step();
    }
    // The box around the window images of world points (pixels from the top-left corner).
    static Rect OnScreen(const std::vector<Vector3>& points) {
        const engine::Camera* cam = engine::Camera::main();
        // The limits start inverted, so the first point replaces all four. An empty list would
        // leave them so and give a negative width and height.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vector3& p : points) {
            const Vector3 s = cam->WorldToScreenPoint(p);
            // Camera points count y from the bottom edge, interface boxes from the top, so y is
            // flipped: in a window 960 high, a point at 900 lies 60 pixels from the top.
            const float y = static_cast<float>(engine::Screen::height()) - s.y;
            x0 = std::min(x0, s.x);
            x1 = std::max(x1, s.x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // A world box in the window: around its corners' images.
    static Rect OnScreen(Vector3 lo, Vector3 hi) {
        std::vector<Vector3> corners;
        // The three bits of k choose low or high for x, y and z, which visits all eight corners: k
        // = 5 (binary 101) takes hi.x, lo.y and hi.z.
        for (int k = 0; k < 8; ++k)
            corners.push_back({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
        return OnScreen(corners);
    }
    // The window box of every mesh under `go`.
    static std::vector<Rect> MeshesOnScreen(const GameObject* go) {
        std::vector<Rect> out;
        for (auto* r : go->GetComponentsInChildren<engine::MeshRenderer>()) {
            // These are world bounds along the axes, so a round or tilted mesh gets a box somewhat
            // larger than itself. The clearance checks are therefore on the strict side.
            const engine::Bounds b = r->bounds();
            out.push_back(OnScreen(b.min(), b.max()));
        }
        return out;
    }
    // Every shown control under `root` with its path.
    static std::vector<std::pair<std::string, Rect>> Controls(const GameObject* root) {
        // Controls that are disabled or under an inactive parent are left out, since the player
        // cannot see or press them; the path is kept to name the culprit in a failure.
        std::vector<std::pair<std::string, Rect>> out;
        for (auto* s : root->GetComponentsInChildren<engine::Selectable>())
            if (s->enabled() && s->gameObject()->activeInHierarchy())
                out.emplace_back(s->gameObject()->path(), RectTransform::WindowRect(s->gameObject()));
        return out;
    }
};

TEST_F(ScreenLayout, TheMenusPieceStandsWhollyInViewClearOfPlayAndTheRoundButtons) {
    scenes::MenuScene::Register();
    ASSERT_TRUE(rt.LoadSceneNow(scenes::MenuScene::kName));
    // The scene is loaded once and resized in place, so this also covers a layout that has to
    // follow a changing window.
    for (auto [w, h] : LayoutCheck::kSizes) {
        SCOPED_TRACE(Size(w, h));
        Window(w, h);
        GameObject* menu = GameObject::FindByPath("menu");
        ASSERT_NE(menu, nullptr);
        const Rect play = RectTransform::WindowRect(GameObject::FindByPath("menu/Play"));
        // The expected width grows with the window's height, from 250 at 960, with a tenth allowed
        // for rounding and fitting: at least 225 pixels at height 960, and 168.75 at 720.
        EXPECT_GE(play.width, 250.0f * static_cast<float>(h) / 960.0f * 0.9f) << "Play stays big";
        for (const char* part : {"Stand", "Piece"}) {
            GameObject* go = GameObject::FindByPath(part);
            ASSERT_NE(go, nullptr) << part;
            for (const Rect& r : MeshesOnScreen(go)) {
                // Each mesh box has to lie wholly inside the window; an edge exactly on the border
                // still passes.
                EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.xMax() <= static_cast<float>(w) &&
                            r.yMax() <= static_cast<float>(h))
                    << part << " at " << Describe(r);
                for (const auto& [path, c] : Controls(menu))
                    EXPECT_FALSE(Overlap(r, c))
                        << part << " at " << Describe(r) << " under " << path << " at " << Describe(c);
            }
        }
    }
}

TEST_F(ScreenLayout, TheFirstCarvingsHintCoversNoControlNorTheBlankNorTheChisel) {
    lathe::ChiselList list;
    // The blank's position and size come from the same list the scene is built from, so the test
    // measures the real blank. The builder captures the list by reference, so it has to live as
    // long as loads can happen.
    lathe::ChiselList::Read(lathe::ChiselList::kDefaultPath, list);
    engine::SceneManager::Register(scenes::GameScene::kName, [&list] { scenes::GameScene::Build(list); });
    ASSERT_TRUE(rt.LoadSceneNow(scenes::GameScene::kName));
    for (auto [w, h] : LayoutCheck::kSizes) {
        SCOPED_TRACE(Size(w, h));
        Window(w, h);
        GameObject* hint = GameObject::FindByPath("carving/Hint");
        ASSERT_NE(hint, nullptr);
        // The hint appears only while its seen key is not stored, and this test never presses the
        // pointer, so it stays up through all the sizes.
        ASSERT_TRUE(hint->activeInHierarchy()) << "a fresh start shows the hint";
        const Rect at = RectTransform::WindowRect(hint);
        EXPECT_TRUE(at.x >= 0.0f && at.y >= 0.0f && at.xMax() <= static_cast<float>(w) &&
                    at.yMax() <= static_cast<float>(h))
            << Describe(at);
        for (const auto& [path, c] : Controls(GameObject::FindByPath("carving")))
            EXPECT_FALSE(Overlap(at, c)) << "the hint at " << Describe(at) << " covers " << path;
        // The blank (the outline of a cylinder is the hull of its end circles) and the chisel at rest.
        const Vector3 c = list.blankPosition;
        // Used as half the length and as the radius: the rims lie at c.x - sx and c.x + sx, and
        // their points at distance sy from the axis.
        const float sx = list.blankSize.x, sy = list.blankSize.y;
        std::vector<Vector3> rims;
        // Steps of pi / 36 are 5 degrees, and 72 of them close the circle; k = 18 is 90 degrees
        // and gives the point at c.z + sy. The circles are tighter than a box, whose corners lie
        // about 1.41 times the radius from the axis and could report an overlap that is not there.
        for (int k = 0; k < 72; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 36.0f;
            for (float x : {c.x - sx, c.x + sx})
                rims.push_back({x, c.y + sy * std::cos(a), c.z + sy * std::sin(a)});
        }
        const Rect blank = OnScreen(rims);
        EXPECT_FALSE(Overlap(at, blank))
            << "the hint at " << Describe(at) << " covers the blank at " << Describe(blank);
        lathe::MoveCutter* control = lathe::MoveCutter::moveCutter.get();
        ASSERT_NE(control, nullptr);
        // The chisel is measured where the scene puts it, since no input has moved it.
        for (const Rect& part : MeshesOnScreen(control->gameObject()))
            EXPECT_FALSE(Overlap(at, part))
                << "the hint at " << Describe(at) << " covers the chisel at " << Describe(part);
    }
}

TEST_F(ScreenLayout, ALandscapeWindowShowsTheBlankLargeUnderTheTopBarWithTheChiselBarBesideIt) {
    lathe::ChiselList list;
    lathe::ChiselList::Read(lathe::ChiselList::kDefaultPath, list);
    engine::SceneManager::Register(scenes::GameScene::kName, [&list] { scenes::GameScene::Build(list); });
    ASSERT_TRUE(rt.LoadSceneNow(scenes::GameScene::kName));
    lathe::MoveCutter* control = lathe::MoveCutter::moveCutter.get();
    ASSERT_NE(control, nullptr);
    // Two landscape sizes and one portrait, on the same loaded scene; the portrait one comes last
    // and shows that the layout also returns from wide to tall.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{540, 960}}) {
        SCOPED_TRACE(Size(w, h));
        Window(w, h);
        const bool wide = w > h;
        GameObject* canvas = GameObject::FindByPath("carving");
        // All the problems are joined into one text, so a single failure lists everything wrong at
        // that size.
        std::string problems;
        for (const std::string& p : LayoutCheck::Problems(canvas))
            problems += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << problems;

        const Vector3 c = list.blankPosition;
        // Here the blank is measured by its enclosing box, with blankSize.y as the half extent in
        // both y and z. That outline is slightly larger than the cylinder, so being clear of it
        // means being clear of the wood.
        const Rect blank = OnScreen({c.x - list.blankSize.x, c.y - list.blankSize.y, c.z - list.blankSize.y},
                                    {c.x + list.blankSize.x, c.y + list.blankSize.y, c.z + list.blankSize.y});
        const Rect top = RectTransform::WindowRect(GameObject::FindByPath("carving/Top"));
        const Rect bar = RectTransform::WindowRect(GameObject::FindByPath("carving/Chisels"));
        if (wide) {
            // In landscape the blank takes between 50 and 65 percent of the width, which is 640 to
            // 832 pixels at 1280: large, yet leaving room for the chisel bar at its right.
            EXPECT_GE(blank.width, 0.5f * static_cast<float>(w)) << Describe(blank);
            EXPECT_LE(blank.width, 0.65f * static_cast<float>(w)) << Describe(blank);
            EXPECT_GE(bar.x, blank.xMax()) << "the chisel bar " << Describe(bar) << " beside the blank";
            EXPECT_LE(bar.yMax(), static_cast<float>(h));
        }
        // Window y grows downwards, so the top edge of the wood has to be at or below the bottom
        // edge of the bar.
        EXPECT_GE(blank.y, top.yMax()) << "the wood " << Describe(blank) << " under the top bar";
        // In landscape the gap may be at most 5 percent of the height, 36 pixels at 720. In
        // portrait the limit of 1e9 means that any gap passes.
        EXPECT_LE(blank.y - top.yMax(), wide ? 0.05f * static_cast<float>(h) : 1e9f) << "just under it";
        for (const auto& [path, r] : Controls(canvas))
            EXPECT_FALSE(Overlap(blank, r)) << "the blank at " << Describe(blank) << " under " << path;

        // The chisel raised to the axis: its blade and the top of its handle in view, beside the bar.
        const float reach = control->gameObject()->GetComponentInChildren<lathe::Cutter>()->maxY;
        // The chisel's origin goes below the blank's axis by the cutter's maxY plus 0.9, so the
        // offset follows the cutter and is not a fixed height.
        control->transform()->set_position({0.0f, c.y - reach - 0.9f, 0.0f});
        Step();
        for (engine::MeshRenderer* part :
             control->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::Bounds b = part->bounds();
            const Rect r = OnScreen(b.min(), b.max());
            EXPECT_FALSE(Overlap(r, bar)) << part->gameObject()->name() << " at " << Describe(r);
            // Only the ferrule has to show, and it is enough that its top edge is above the bottom
            // of the window; the rest of the handle may run out of view.
            if (part->gameObject()->name() == "Ferrule") {
                EXPECT_LT(r.y, static_cast<float>(h)) << "the handle's ferrule in view at " << Describe(r);
            }
        }
        // The chisel is lowered again because the next size uses the same scene, and its layout
        // checks should not start with the chisel raised into the wood.
        control->transform()->set_position({0.0f, -3.2f, 0.0f});
    }
}

TEST_F(ScreenLayout, TheShowcasesFinishCaptionKeepsToOneLineBeforeAndAfterFinishing) {
    scenes::ShowCaseScene::Register();
    ASSERT_TRUE(rt.LoadSceneNow(scenes::ShowCaseScene::kName));
    auto* screen = engine::Object::FindObjectOfType<screens::showCaseController>();
    ASSERT_NE(screen, nullptr);
    // The unfinished state is checked first at every size, because NextButton moves the screen on
    // and the test has no way back without a new load.
    for (bool finished : {false, true}) {
        if (finished)
            screen->NextButton();
        for (auto [w, h] : LayoutCheck::kSizes) {
            SCOPED_TRACE(Size(w, h) + (finished ? " finished" : ""));
            Window(w, h);
            auto* label = GameObject::FindByPath("showcase/Top/Next/Label")->GetComponent<engine::Text>();
            // The caption changes when the piece is finished, so the length of the text differs
            // between the two passes and both have to fit the same button.
            EXPECT_EQ(label->text, finished ? screens::showCaseController::kHomeCaption : "Finish");
            // Counted after the window has been laid out at this size, since the wrapping depends
            // on the width the label was given.
            EXPECT_EQ(label->lines().size(), 1u);
            GameObject* canvas = GameObject::FindByPath("showcase");
            std::string problems;
            for (const std::string& p : LayoutCheck::Problems(canvas))
                problems += "\n  " + p;
            EXPECT_TRUE(problems.empty()) << problems;
            // The card belongs to the finished state, so it is looked up only in the second pass.
            if (finished) {
                // The celebration card lies clear of every control but its own Rate button.
                const Rect card =
                    RectTransform::WindowRect(GameObject::FindByPath("showcase_finish/RightPanel"));
                EXPECT_TRUE(card.x >= 0.0f && card.y >= 0.0f && card.xMax() <= static_cast<float>(w) &&
                            card.yMax() <= static_cast<float>(h))
                    << "the card at " << Describe(card) << " on screen";
                for (const auto& [path, c] : Controls(canvas)) {
                    // Whatever lies on the card overlaps it by nature, so controls with the card
                    // in their path are passed over.
                    if (path.find("RightPanel") == std::string::npos) {
                        EXPECT_FALSE(Overlap(card, c))
                            << "the card at " << Describe(card) << " meets " << path;
                    }
                }
            }
        }
    }
}

}  // namespace
