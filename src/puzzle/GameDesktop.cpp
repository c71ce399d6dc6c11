/*
 * Polls the mouse buttons and keys and turns them into marks on the puzzle grid. A press on a cell
 * goes through StartPaint, which sets up the same drag state that UpdMous and PaintAlong use, so
 * those two carry the stroke on from there until the button is up. The keys work apart from that:
 * they move `cursor` and mark its cell directly through PlayerSetTile. For a Shift and left-button
 * press, UpdDesktop has to run after UpdMous in the frame, because UpdMous clears the drag flags
 * on a left press.
 */
#include <algorithm>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "puzzle/CluePin.h"
#include "puzzle/Game.h"
#include "puzzle/MyRay.h"
#include "puzzle/PinchZoom.h"

// The puzzle screen's desktop ways of marking, beside the written touch and left-button ones: the
// right and middle buttons, Shift with the left button, and the keys with their cell cursor.

namespace puzzle {

using engine::Input;
using engine::Vector3;
using engine::Vector3Int;

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kMiddle = 2;

bool Held(const char* a, const char* b) {
    return Input::GetKey(a) || Input::GetKey(b);
}

// The second test catches a press whose panel has already closed this frame, when the ray finds
// nothing there any more.
bool OnInterface(Vector3 screen) {
    if (MyRay::Over({screen.x, screen.y}))
        return true;
    const engine::EventSystem* es = engine::EventSystem::current();
    return es && es->PressBeganOverObjectThisFrame();
}

}  // namespace

// The cell the player is working on: the last painted one during a drag, otherwise the key cursor.
// The result has x = -1 after a press on the board has put the cursor away, so callers must test
// for it.
Vector3Int Game::FocusCell() const {
    if (IsMoveClick && lastPainted_.x >= 0)
        return lastPainted_;
    return cursor;
}

// Begins a stroke of one fixed mark. EndDrag comes first because it closes the previous board step
// and clears IsMoveClick, which is set again below. IsMove is raised so that UpdMous does not take
// the button's release for a click and change the cell again.
void Game::StartPaint(Vector3Int cell, TypeCheck mark, Vector3 at) {
    EndDrag();
    board_.Begin();
    IsMove = true;
    IsMoveClick = true;
    // A zero direction lets PaintAlong choose row or column from the first movement away from
    // startPos.
    move_napr = {0.0f, 0.0f};
    startPos = at;
    newTileMove = mark;
    id_click = cell;
    lastPainted_ = cell;
    PlayerSetTile(cell, mark);
    // The board must not also be grabbed by the pan this frame.
    if (PinchZoom* zoom = PinchZoom::Instance())
        zoom->SetPause(true);
}

void Game::UpdDesktop() {
    if (HasPause)
        return;
    if (Input::touchCount() == 0) {
        const Vector3 mouse = Input::mousePosition();
        const bool shift = Held("left shift", "right shift");
        auto pressed = [&](int button) { return Input::GetMouseButtonDown(button) && !OnInterface(mouse); };
        const Vector3Int cell =
            GetIdCell(engine::Camera::main() ? engine::Camera::main()->ScreenToWorldPoint(mouse)
                                             : Vector3{-1.0e6f, -1.0e6f, 0.0f});
        if (pressed(kLeft) || pressed(kRight) || pressed(kMiddle))
            cursor = {-1, -1, -1};  // the pointer takes over from the keys
        // One button paints at a time: a second one pressed during a stroke is ignored, and so is
        // a press off the grid.
        if (paintButton_ < 0 && cell.x != -1) {
            if (pressed(kRight)) {
                paintButton_ = kRight;
                // The first cell decides the mark for the whole stroke: starting on a Question
                // cell erases along the line, starting on any other cell writes Question.
                StartPaint(
                    cell,
                    board_.At(cell.x, cell.y) == TypeCheck::Question ? TypeCheck::None : TypeCheck::Question,
                    mouse);
            } else if (pressed(kMiddle)) {
                paintButton_ = kMiddle;
                StartPaint(cell, TypeCheck::None, mouse);
            } else if (shift && pressed(kLeft)) {
                paintButton_ = kLeft;
                StartPaint(cell, GetNewTile(cell), mouse);
            }
        }
        // Tests the held state and not the release event, so a release during a pause, when this
        // method returns early, is still noticed afterwards.
        if (paintButton_ >= 0 && !Input::GetMouseButton(paintButton_)) {
            paintButton_ = -1;
            EndDrag();
        }
    } else {
        paintButton_ = -1;
    }

    // Keys.
    const bool ctrl = Held("left ctrl", "right ctrl");
    // The Shift test keeps Ctrl+Shift+Z for Redo below; without it one press would undo and redo
    // together.
    if ((ctrl && Input::GetKeyDown("z") && !Held("left shift", "right shift")) ||
        (!ctrl && Input::GetKeyDown("u")))
        Undo();
    if ((ctrl && (Input::GetKeyDown("y") || (Input::GetKeyDown("z") && Held("left shift", "right shift")))) ||
        (!ctrl && Input::GetKeyDown("r")))
        Redo();
    const int dx = (Input::GetKeyDown("right") ? 1 : 0) - (Input::GetKeyDown("left") ? 1 : 0);
    const int dy = (Input::GetKeyDown("up") ? 1 : 0) - (Input::GetKeyDown("down") ? 1 : 0);
    const bool fill = Input::GetKeyDown("space");
    const bool cross = !ctrl && Input::GetKeyDown("x");
    // Cell keys wait while a drag is painting. A zero width must leave here, since the clamps
    // below would get an upper bound of -1.
    if (!(dx || dy || fill || cross) || IsMoveClick || width() == 0)
        return;
    if (cursor.x < 0) {
        // The first key only shows the cursor: on the cell in the middle of the view, or the top-left
        // cell when the view's middle is off the grid.
        cursor = {0, height() - 1, 0};
        if (engine::Camera* cam = engine::Camera::main()) {
            const Vector3Int mid =
                GetIdCell(cluePin ? cluePin->FreeCentre() : cam->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}));
            if (mid.x != -1)
                cursor = mid;
        }
        if (CluePin* pin = cluePin.get())
            pin->Reveal(cursor.x, cursor.y);
        return;
    }
    // The move comes before the mark, so an arrow and Space in one frame mark the new cell. At the
    // edge the cursor stays: with width 10, x = 9 plus 1 clamps back to 9.
    cursor.x = std::clamp(cursor.x + dx, 0, width() - 1);
    cursor.y = std::clamp(cursor.y + dy, 0, height() - 1);
    if (CluePin* pin = cluePin.get())
        pin->Reveal(cursor.x, cursor.y);
    if (fill)
        PlayerSetTile(cursor,
                      board_.At(cursor.x, cursor.y) == TypeCheck::Yes ? TypeCheck::None : TypeCheck::Yes);
    else if (cross)
        PlayerSetTile(cursor, board_.At(cursor.x, cursor.y) == TypeCheck::Question ? TypeCheck::None
                                                                                   : TypeCheck::Question);
}

// Puts the cursor object on the middle of its cell, so cell (3, 4) gives (3.5, 4.5), and keeps the
// object's own depth. The position is set before the object is shown, so it does not appear at its
// old place.
void Game::UpdateCursor() {
    engine::GameObject* obj = CursorObj.get();
    if (!obj)
        return;
    const bool show = cursor.x >= 0 && !HasPause;
    if (show) {
        const Vector3 at{static_cast<float>(cursor.x) + 0.5f, static_cast<float>(cursor.y) + 0.5f,
                         obj->transform()->localPosition.z};
        if (obj->transform()->localPosition != at)
            obj->transform()->localPosition = at;
    }
    if (obj->activeSelf() != show)
        obj->SetActive(show);
}

}  // namespace puzzle
