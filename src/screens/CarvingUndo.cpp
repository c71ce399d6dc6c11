/*
 * Records the piece's profile between strokes and restores it on request. LateUpdate compares the
 * profile with the resting one whenever no pointer is down, and a difference becomes one history
 * entry.
 */
#include "screens/CarvingUndo.h"

#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "lathe/Wood.h"

namespace screens {

void CarvingUndo::Start() {
    if (lathe::Wood* w = wood.get())
        resting_ = w->contour;
    ShowButton();
}

void CarvingUndo::LateUpdate() {
    lathe::Wood* w = wood.get();
    if (!w)
        return;
    // A stroke runs while the pointer is held; the profile only changes then (or by Undo itself).
    if (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0)
        return;
    if (w->contour == resting_)
        return;
    // This empties resting_, which is filled again below. With depth 30, the 31st stroke drops the
    // oldest entry.
    history_.push_back(std::move(resting_));
    if (history_.size() > depth)
        history_.erase(history_.begin());
    resting_ = w->contour;
    ShowButton();
}

bool CarvingUndo::Undo() {
    lathe::Wood* w = wood.get();
    if (!w || history_.empty())
        return false;
    w->StopCutSound();
    w->contour = std::move(history_.back());
    history_.pop_back();
    w->contour_DEL.clear();
    w->GetAllContour();
    w->RebuildDisplay();
    // The restored profile becomes the resting one; otherwise LateUpdate would see a difference
    // and record the undo itself as a stroke.
    resting_ = w->contour;
    ShowButton();
    return true;
}

void CarvingUndo::ShowButton() {
    if (engine::Button* b = undoButton.get())
        b->set_interactable(!history_.empty());
}

void CarvingUndo::OnCloned(const engine::CloneMap& map) {
    map.Remap(wood);
    map.Remap(undoButton);
}

void CarvingUndo::Report(nlohmann::json& entry) const {
    entry["strokes"] = history_.size();
}

}  // namespace screens
