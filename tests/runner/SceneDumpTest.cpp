// The scene dump lists every object with its path, activity, position and components, and the prefs.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/runner/SceneDump.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "support/DumpLookup.h"
#include "support/FrameStepper.h"
#include "support/TempDir.h"

namespace runner {
namespace {

using nlohmann::json;

// A small scene is built in a real Runtime, stepped once, and turned into JSON by SceneDump, both
// in memory and in a file. Label stands for a component with data of its own: its Report adds a
// field to the JSON entry the dump makes for it. The test looks objects up by path and compares
// their fields.
class Label : public engine::Component {
    ENGINE_COMPONENT(Label)

public:
    std::string text;
    void Report(json& entry) const override { entry["text"] = text; }
};

TEST(SceneDump, ObjectsComponentsAndPrefs) {
    test_support::TempDir tmp{"runner"};
    // The prefs are pointed at the temporary folder before anything is set, so the test's value is
    // not mixed with other saved ones.
    engine::PlayerPrefs::Open(tmp.path().string());
    engine::PlayerPrefs::SetInt("soundOpen", 1);
    {
        engine::Runtime rt;
        engine::SceneManager::Register("Board", [] {
            auto* root = engine::GameObject::Create("Canvas");
            auto* title = engine::GameObject::Create("Title", root->transform());
            title->transform()->localPosition = {1.0f, 2.5f, -3.0f};
            title->AddComponent<Label>()->text = "Level 1";
            auto* hidden = engine::GameObject::Create("Panel", root->transform());
            // Only the panel is switched off. Inner keeps its own active flag but is inactive in
            // the hierarchy, and the dump must report the two separately.
            hidden->SetActive(false);
            engine::GameObject::Create("Inner", hidden->transform());
            auto* keeper = engine::GameObject::Create("Music");
            // Takes Music out of Board, which is why the dump lists two scenes.
            engine::DontDestroyOnLoad(keeper);
        });
        ASSERT_TRUE(rt.LoadSceneNow("Board"));
        test_support::FrameStepper(rt).Step();

        // The time is handed in and reported as given; it is not worked out from the frame, which
        // is 1 after a single step.
        const json dump = SceneDump::Build(rt, 0.25);
        EXPECT_EQ(dump["activeScene"], "Board");
        EXPECT_EQ(dump["time"], 0.25);
        EXPECT_EQ(dump["frame"], 1);
        ASSERT_EQ(dump["scenes"].size(), 2u);
        EXPECT_EQ(dump["scenes"][1]["name"], "DontDestroyOnLoad");

        const json* title = test_support::DumpLookup::Object(dump, "Canvas/Title");
        ASSERT_TRUE(title) << dump.dump(1);
        EXPECT_EQ((*title)["localPosition"], json({1.0, 2.5, -3.0}));
        // Every object here has a Transform, listed ahead of the components added to it, so Label
        // is the second entry.
        ASSERT_EQ((*title)["components"].size(), 2u);
        EXPECT_EQ((*title)["components"][0]["type"], "Transform");
        EXPECT_EQ((*title)["components"][1]["type"], "Label");
        EXPECT_EQ((*title)["components"][1]["text"], "Level 1");

        const json* inner = test_support::DumpLookup::Object(dump, "Canvas/Panel/Inner");
        ASSERT_TRUE(inner);
        EXPECT_EQ((*inner)["active"], true);
        EXPECT_EQ((*inner)["activeInHierarchy"], false);
        EXPECT_EQ((*test_support::DumpLookup::Object(dump, "Canvas/Panel"))["active"], false);
        EXPECT_TRUE(test_support::DumpLookup::Object(dump, "Music"));
        EXPECT_EQ(dump["prefs"], json({{"soundOpen", 1}}));

        // Written whole to a file, it reads back the same.
        std::string error;
        ASSERT_TRUE(SceneDump::Write(rt, 0.25, tmp / "dump.json", error)) << error;
        // No frame is stepped between Build and Write, so the two dumps can be compared whole.
        EXPECT_EQ(json::parse(test_support::TempDir::ReadText(tmp / "dump.json")), dump);
        // A missing folder is not created; the write fails and says why.
        EXPECT_FALSE(SceneDump::Write(rt, 0.25, tmp / "missing-folder/dump.json", error));
        EXPECT_FALSE(error.empty());
    }
    engine::PlayerPrefs::Open("");
}

}  // namespace
}  // namespace runner
