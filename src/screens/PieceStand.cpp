/*
 * Reduces the mouse or a single finger to a press, a hold and an x position each frame, and turns
 * its object by the movement since the frame before. The press alone decides whether a drag
 * counts; dragging_ and lastX_ carry that drag between frames. The stand is lined up last, after
 * the turn.
 */
#include "screens/PieceStand.h"

#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "screens/showCaseController.h"

namespace screens {

using engine::Input;

namespace {

bool OverControls(int pointerId) {
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject(pointerId);
}

}  // namespace

void PieceStand::Update() {
    // One pointer at a time: the mouse, or the only finger on the glass (two fingers zoom instead).
    bool down = false, held = false;
    float x = 0.0f;
    // Stays -1 for the mouse when the controls are asked about it; a finger passes its own id.
    int pointer = -1;
    if (Input::touchCount() == 1) {
        const engine::Touch t = Input::GetTouch(0);
        down = t.phase == engine::TouchPhase::Began;
        held = t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
        x = t.position.x;
        pointer = t.fingerId;
    } else if (Input::touchCount() == 0) {
        down = Input::GetMouseButtonDown(0);
        held = Input::GetMouseButton(0);
        x = Input::mousePosition().x;
    }
    if (down) {
        // Decided once per press: a drag begun outside goes on when it slides over a control, and
        // one begun on a control does not turn the piece.
        dragging_ = !OverControls(pointer);
        lastX_ = x;
    } else if (!held) {
        // With two fingers down both flags are false, so the drag ends here. Lifting one of them
        // does not resume it, since that needs a new press.
        dragging_ = false;
    }
    float turn = 0.0f;
    if (dragging_ && held) {
        // A drag of 100 pixels to the right at 0.45 degrees per pixel turns by -45 degrees.
        turn = -(x - lastX_) * degreesPerPixel;
        lastX_ = x;
    }
    // The sum is not wrapped, so two full turns the same way read 720 or -720.
    turned_ += turn;
    transform()->localRotation =
        transform()->localRotation * engine::Quaternion::AngleAxis(turn, engine::Vector3{0.0f, 1.0f, 0.0f});

    if (!piece)
        if (showCaseController* screen = showCaseController::Instance.get())
            piece = screen->wood2;
    // The stand's top under the piece's foot, wherever the zoom has put it.
    if (engine::Transform* s = stand.get())
        if (engine::GameObject* p = piece.get())
            if (auto* r = p->GetComponentInChildren<engine::MeshRenderer>()) {
                engine::Vector3 at = s->position();
                at.y = r->bounds().min().y;
                s->set_position(at);
            }
}

void PieceStand::OnCloned(const engine::CloneMap& map) {
    map.Remap(stand);
    map.Remap(piece);
}

void PieceStand::Report(nlohmann::json& entry) const {
    entry["turned"] = turned_;
    entry["dragging"] = dragging_;
}

}  // namespace screens
