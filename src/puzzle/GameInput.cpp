#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "puzzle/Game.h"
#include "puzzle/MyRay.h"

namespace puzzle {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

namespace {

constexpr Vector3Int kNoCell{-1, -1, -1};

// The world point under a screen point (the board is seen straight on, so the depth does not matter).
Vector3 ToWorld(Vector3 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam)
        return {-1.0e6f, -1.0e6f, 0.0f};  // no camera: a point far off the board
    return cam->ScreenToWorldPoint(screen);
}

bool OverUI(Vector3 screen) {
    return MyRay::Over({screen.x, screen.y});
}

// Whether a press starting now at `screen` lands on the interface. The event system may have run first
// this frame and already closed a panel by a quick click on its button, so its word counts too.
bool PressOnUI(Vector3 screen) {
    if (OverUI(screen))
        return true;
    const engine::EventSystem* es = engine::EventSystem::current();
    return es && es->PressBeganOverObjectThisFrame();
}

}  // namespace

Vector3Int Game::GetIdCell(Vector3 pos) const {
    if (!tilemap || !std::isfinite(pos.x) || !std::isfinite(pos.y))
        return kNoCell;
    const Vector3Int c = tilemap->WorldToCell(pos);
    if (c.x >= 0 && c.x < width() && c.y >= 0 && c.y < height())
        return c;
    return kNoCell;
}

void Game::UpdMous() {
    if (HasPause) {
        // A press that begins while a panel holds the screen belongs to the panel up to its release.
        if (Input::GetMouseButtonDown(0) ||
            (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began))
            pressOverUI_ = true;
        return;
    }
    d_Time_move += engine::Time::deltaTime();
    const int fingers = Input::touchCount();

    // A long press starts drag painting on the cell under `at`, unless a button or panel lies there
    // (a hold on the interface is not a press on the board).
    auto longPress = [this](Vector3 at) {
        if (pressOverUI_ || OverUI(at))
            return;
        id_click = GetIdCell(ToWorld(at));
        newTileMove = GetNewTile(id_click);
        if (id_click.x != -1) {
            move_napr = {0.0f, 0.0f};
            IsMove = true;
            IsMoveClick = true;
            lastPainted_ = id_click;
            board_.Begin();
        }
    };

    if (fingers == 0) {
        const Vector3 mouse = Input::mousePosition();
        bool released = false;  // sub-step 4 at once
        if (!IsMove) {
            if (!IsMoveClick && Input::GetMouseButton(0) && d_Time_move >= d_Time_move_max)
                longPress(startPos);
            if (!IsMove && Input::GetMouseButton(0) && Vector3::Distance(mouse, startPos) > 1.0f) {
                IsMove = true;  // a pan
                IsMoveClick = false;
                released = true;
            }
        }
        if (!released) {
            if (Input::GetMouseButtonDown(0)) {
                d_Time_move = 0.0f;
                startPos = mouse;
                pressOverUI_ = PressOnUI(mouse);
                IsMove = false;
                IsMoveClick = false;
            } else if (IsMove) {
                released = true;
            }
        }
        if (!released && Input::GetMouseButtonUp(0)) {
            id_click = GetIdCell(ToWorld(startPos));
            if (!pressOverUI_)
                isOn = true;
            IsMove = true;
        }
        if (Input::GetMouseButtonUp(0))
            IsMoveClick = false;
    } else if (fingers == 1) {
        const engine::Touch t = Input::GetTouch(0);
        const Vector3 at{t.position.x, t.position.y, 0.0f};
        bool released = false;
        bool pressHandled = false;
        if (!IsMove) {
            if (!IsMoveClick && d_Time_move >= d_Time_move_max) {
                longPress(at);
                pressHandled = IsMoveClick;
            }
            if (!pressHandled && !IsMove && t.phase == TouchPhase::Moved) {
                IsMove = true;  // a pan
                released = true;
            }
        }
        if (!released) {
            if (t.phase == TouchPhase::Began) {
                d_Time_move = 0.0f;
                startPos = at;
                pressOverUI_ = PressOnUI(at);
                IsMove = false;
                IsMoveClick = false;
            } else if (IsMove) {
                released = true;
            }
        }
        if (!released && t.phase == TouchPhase::Ended) {
            id_click = GetIdCell(ToWorld(at));
            if (!pressOverUI_ && !OverUI(at))
                isOn = true;
            IsMove = true;
        }
        if (t.phase == TouchPhase::Ended)
            IsMoveClick = false;
    } else {
        // Two or more fingers close the press: when one lifts, the other starts nothing until it is
        // lifted and put down again.
        IsMove = true;
    }

    if (isOn) {
        PlayerSetTile(id_click, GetNewTile(id_click));
        id_click = kNoCell;
        isOn = false;
    }

    if (!IsMoveClick) {
        EndDrag();
        return;
    }
    if (fingers >= 2) {
        PlayerSetTile(id_click, newTileMove);
        return;
    }
    const Vector3 p = fingers == 1 ? Vector3(Input::GetTouch(0).position) : Input::mousePosition();
    PaintAlong(p);
}

void Game::PaintAlong(Vector3 p) {
    if (move_napr == Vector2(0.0f, 0.0f)) {
        const float dx = std::fabs(startPos.x - p.x);
        const float dy = std::fabs(startPos.y - p.y);
        if (dx > dy)
            move_napr = {1.0f, 0.0f};
        else if (dx < dy)
            move_napr = {0.0f, 1.0f};
    }
    const Vector3 paint{move_napr.x == 1.0f ? p.x : startPos.x, move_napr.y == 1.0f ? p.y : startPos.y, 0.0f};
    const Vector3 world = ToWorld(paint);
    // A fast pointer crosses several cells between two frames: every cell it passed along the line
    // takes the mark, up to the grid's edge, not only the one it stands on now.
    if (move_napr != Vector2(0.0f, 0.0f) && lastPainted_.x != -1 && tilemap && std::isfinite(world.x) &&
        std::isfinite(world.y)) {
        const Vector3Int raw = tilemap->WorldToCell(world);
        const bool alongRow = move_napr.x == 1.0f;
        const int to = std::clamp(alongRow ? raw.x : raw.y, 0, (alongRow ? width() : height()) - 1);
        const BoardModel::Cell toCell =
            alongRow ? BoardModel::Cell{to, lastPainted_.y} : BoardModel::Cell{lastPainted_.x, to};
        const BoardModel::Step changed =
            board_.PaintRun({lastPainted_.x, lastPainted_.y}, toCell, newTileMove);
        ShowChanges(changed);
        if (!changed.empty() && playSound)
            playSound("color");
    }
    id_click = GetIdCell(world);
    PlayerSetTile(id_click, newTileMove);
    if (id_click.x != -1)
        lastPainted_ = id_click;
}

void Game::PlayerSetTile(Vector3Int pos, TypeCheck tc) {
    if (pos.x == -1 || !InGrid(pos))
        return;
    const BoardModel::Step changed = board_.Mark({pos.x, pos.y}, tc);
    ShowChanges(changed);
    if (!changed.empty() && playSound)
        playSound("color");
}

void Game::EndDrag() {
    IsMoveClick = false;
    board_.End();
}

}  // namespace puzzle
