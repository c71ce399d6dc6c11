/*
 * Turns the running game into one JSON document and saves it as text. Build walks the runtime's
 * scenes, their objects and each object's components, moving every finished piece into its parent,
 * then adds the stored preferences. Write formats what Build returns and hands it to the atomic
 * file writer. Nothing is kept between calls, so each dump is gathered afresh.
 */
#include "app/runner/SceneDump.h"

#include "engine/AtomicFile.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace runner {

using nlohmann::json;

json SceneDump::Build(const engine::Runtime& runtime, double time) {
    json doc;
    doc["time"] = time;
    doc["frame"] = engine::Time::frameCount();
    // An empty string stands for no active scene, so the key is present either way.
    doc["activeScene"] = runtime.activeScene() ? runtime.activeScene()->name() : "";
    // A braced list of numbers becomes a JSON array; nlohmann makes an object only when every
    // element is a pair that starts with a string, as in the scene entry below.
    doc["screen"] = {engine::Screen::width(), engine::Screen::height()};
    json scenes = json::array();
    for (const engine::Scene* scene : runtime.scenes()) {
        if (!scene)
            continue;
        json objects = json::array();
        for (const engine::GameObject* obj : scene->AllObjects()) {
            json o;
            o["path"] = obj->path();
            o["name"] = obj->name();
            o["active"] = obj->activeSelf();
            o["activeInHierarchy"] = obj->activeInHierarchy();
            const engine::Vector3 p = obj->transform()->localPosition;
            o["localPosition"] = {p.x, p.y, p.z};
            // Interface elements: where they are in the window (pixels, origin top-left, as scripts
            // give positions), whether they are on screen, and for controls whether they take presses.
            if (obj->GetComponent<engine::RectTransform>() && obj->GetComponentInParent<engine::Canvas>()) {
                const engine::Rect r = engine::RectTransform::WindowRect(obj);
                o["screenRect"] = {r.x, r.y, r.width, r.height};
                o["shown"] = engine::Canvas::IsShown(obj);
                // Without a Selectable the key is left out, so a missing "interactable" means
                // something other than false.
                if (const auto* control = obj->GetComponent<engine::Selectable>())
                    o["interactable"] = control->IsInteractable() && control->enabled();
            }
            json components = json::array();
            for (const auto& c : obj->components()) {
                json entry;
                entry["type"] = c->TypeName();
                // Report adds its fields to the same object, so a component that writes "type"
                // itself would replace the name set above.
                c->Report(entry);
                components.push_back(std::move(entry));
            }
            o["components"] = std::move(components);
            objects.push_back(std::move(o));
        }
        scenes.push_back({{"name", scene->name()}, {"objects", std::move(objects)}});
    }
    doc["scenes"] = std::move(scenes);
    // Starting from an explicit object gives {} when no preference is stored; a default json value
    // would come out as null.
    json prefs = json::object();
    for (const auto& [key, value] : engine::PlayerPrefs::All())
        prefs[key] = value;
    doc["prefs"] = std::move(prefs);
    return doc;
}

bool SceneDump::Write(const engine::Runtime& runtime, double time, const std::string& path,
                      std::string& error) {
    // The whole text exists before the file is touched, so a failure while building leaves an
    // earlier dump at `path` as it was.
    const std::string text = Build(runtime, time).dump(2) + "\n";
    return engine::AtomicFile::Write(path, text, &error);
}

}  // namespace runner
