#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

class Transform;
class UiStyleSheet;

// A screen's interface built from its layout file, assets/ui/<name>.json, looked up in the content
// folders (Application::ContentPath), with the looks of assets/ui/style.json. Scene builders load it,
// then fetch the elements by path and wire them:
//
//     UiLayout layout = UiLayout::Load("pause");              // a new canvas holding the layout
//     layout.Get<Button>("Footer/Next")->onClick.AddListener(...);
//     layout.Get<Text>("Header/Title")->text = "Level 3";
//
// The file:
//
//   {
//     "canvas": { "reference": [540, 960], "match": 0.5, "sortOrder": 0 },    (optional)
//     "elements": [ element, ... ]
//   }
//
// An element:
//
//   "name"      required; unique among its siblings; no "/". Paths join names with "/".
//   "type"      "panel" (a rounded shape), "image" (a picture set by code), "text", "icon" (one icon
//               glyph), "button" (with "text" and/or "icon"), "toggle" (an on/off button with "icon" and
//               "iconOff" and/or "text", starting "on": true|false), "slider" ("min", "max", "value",
//               "wholeNumbers"), "scroll" (a vertical list or grid: "cell" [w, h], "columns", "spacing"
//               [x, y]; its children and the items code adds go under "<name>/Viewport/Content"), or
//               "group" (an invisible rectangle that holds others).
//   "style"     a style of the style sheet; by default the one named after the type ("panel", "text",
//               "button", ...; a group has none).
//   rectangle   either "stretch": true | margin | [left, bottom, right, top] (fills the parent, inset),
//               or "size": [w, h] with "anchor": a point ("top-left", "top", "top-right", "left",
//               "center", "right", "bottom-left", "bottom", "bottom-right", or [x, y] of 0..1) that is
//               also the pivot, or "anchorMin"/"anchorMax" [x, y] (then size is added to the anchors'
//               span), and optional "pivot" [x, y] and "position" [x, y] (the pivot's offset from the
//               anchor, canvas units, y up). Default anchor: "center".
//   "text"      the text of a text, button or toggle; "align" overrides the style's alignment.
//   "icon"      a Material Design icon by name ("home", "replay", "settings", "volume_up", ...).
//   "active"    false: built hidden. "interactable": false for a control that starts disabled.
//   "children"  [ element, ... ]
//
// Inside a button or toggle the loader makes "Label" (its text) and "Icon" (its icon; a toggle's off icon
// is "IconOff"), laid out by the style's padding and spacing ("iconSide": "left" or "top"); a slider's
// parts are "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
//
// Faults (an unknown key, type, style or icon, a duplicate name, a bad rectangle, a path Get asks for
// that the file lacks, or an element of another type) are reported through UiStrict: one line with the
// file and the element, and in a test run the process stops with exit code 1. Otherwise the screen is
// still built, and Get returns a stand-in: a tinted box naming the element, made in the layout where
// the element should be (so it is seen, a stand-in button can be pressed, and it lives as long as the
// layout's objects), and the game never crashes. A file that is missing, unreadable, not JSON, larger
// than UiRead::kMaxBytes or nested deeper than UiRead::kMaxDepth is one fault and builds as empty.
class UiLayout {
public:
    // Loads assets/ui/<name>.json and builds it under `parent`, or (null) under a new root canvas made
    // from the file's "canvas" settings (named after the layout, with a raycaster).
    static UiLayout Load(const std::string& name, Transform* parent = nullptr);
    // The same from text; `file` names it in messages. `sheet` null: UiStyleSheet::Current().
    static UiLayout Parse(std::string_view text, const std::string& file, Transform* parent = nullptr,
                          const UiStyleSheet* sheet = nullptr);
    // Lays a loaded button's icon (on the left) and "Label" out again for the label's text now, by the
    // loader's own rule: centred together when they fit the button's width, else the icon at the
    // padding. For a caption that code changes (a longer one would otherwise wrap in the old box).
    static void RefitButton(GameObject* button);

    UiLayout() = default;

    // The object the elements were built under (the parent, or the new canvas).
    GameObject* root() const;
    const std::string& file() const;
    // Whether the file was read and built without a fault.
    bool ok() const;
    // Every element's path, in the order of the file.
    const std::vector<std::string>& paths() const;

    // The element at `path`, or null (quiet).
    GameObject* Find(std::string_view path) const;
    // The element at `path`; a missing one is a fault (and yields a stand-in).
    GameObject* GetObject(std::string_view path) const;
    // The element's component of type T; a missing element or one without a T is a fault.
    template <class T>
    T* Get(std::string_view path) const {
        GameObject* go = Find(path);
        if (go)
            if (T* c = go->GetComponent<T>())
                return c;
        T probe;
        Fault(path, go ? std::string("is not a ") + probe.TypeName() : "is not in the layout");
        GameObject* standIn = StandIn(path);
        if (T* c = standIn->GetComponent<T>())  // its rectangle or its box
            return c;
        return standIn->AddComponent<T>();
    }

    // At most this many elements are built from one file (the rest are a fault and left out).
    static constexpr int kMaxElements = 2000;

    // What the loaded layout keeps (shared by copies of the handle).
    struct State;

private:
    void Fault(std::string_view path, const std::string& what) const;
    GameObject* StandIn(std::string_view path) const;
    GameObject* Dress(GameObject* go, std::string_view path, bool cover) const;

    std::shared_ptr<State> state_;
};

}  // namespace engine
