// A screen's layout file as the loader reads and builds it, given any bytes, with the game's own style
// sheet: whatever is wrong is reported and left out, the screen is still built, and a frame runs.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiStrict.h"
#include "engine/ui/UiStyleSheet.h"

namespace {

struct World {
    World() {
        engine::Debug::SetConsoleLevel(engine::Debug::Level::Warning);
        engine::UiStrict::Set(false);  // a fault is what the fuzzer is after, not the end of the run
        engine::Screen::Set(540, 960);
        std::ifstream in(std::string(TURNERY_SOURCE_DIR) + "/assets/" + engine::UiStyleSheet::kPath);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        sheet = engine::UiStyleSheet::Parse(text, engine::UiStyleSheet::kPath);
        canvas = engine::GameObject::Create("Canvas");
        engine::RectTransform::Of(canvas);
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {540.0f, 960.0f};
    }

    engine::Runtime runtime;
    engine::UiStyleSheet sheet;
    engine::GameObject* canvas = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    engine::GameObject* holder = engine::GameObject::Create("Holder", world.canvas->transform());
    engine::RectTransform::Of(holder);
    const engine::UiLayout layout =
        engine::UiLayout::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                                holder->transform(), &world.sheet);
    fuzz::Require(layout.root() == holder, "the layout is built under the parent it was given");
    // (A faulty file may list paths it could not build as written: a second element of the same name
    // is listed under the name the first one holds.)
    if (layout.ok())
        for (const std::string& path : layout.paths())
            fuzz::Require(layout.Find(path) != nullptr, "every listed path of a sound layout is found", path);
    world.runtime.Frame(1.0 / 60.0);
    engine::Object::DestroyImmediate(holder);
    return 0;
}
