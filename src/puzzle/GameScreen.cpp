#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/BackKey.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "puzzle/Game.h"
#include "puzzle/GameSett.h"
#include "puzzle/PinchZoom.h"

namespace puzzle {

using engine::Vector3;

namespace {

void Show(const engine::Ref<engine::GameObject>& panel, bool on) {
    if (engine::GameObject* g = panel.get())
        g->SetActive(on);
}

bool Shown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeSelf();
}

constexpr float kExitWait = 1.0f;  // the level settings wait this long before loading

}  // namespace

void Game::Awake() {
    IsMove = true;
    instance = this;

    GameSett* sett = GameSett::getInstance();
    if (!sett) {
        engine::Debug::LogError("Game - no level settings (GameSett) in the scene; the board stays empty");
        HasPause = true;
        WireButtons();
        return;
    }
    const int stored = sett->GetLevel();
    if (sett->HasLevel(stored)) {
        itSt = sett->GetSelItem();
    } else if (engine::SceneManager::HasScene("Menu")) {
        // No valid level to play: the level menu chooses one.
        if (stored != -1)
            engine::Debug::LogError("Game - \"Level\" holds " + std::to_string(stored) +
                                    ", not a level; opening the level menu");
        engine::SceneManager::LoadScene("Menu");
        // The board stays empty and still until the menu replaces it.
        HasPause = true;
        WireButtons();
        return;
    } else if (!sett->ItemsImg.empty()) {
        if (stored != -1)
            engine::Debug::LogError("Game - \"Level\" holds " + std::to_string(stored) +
                                    ", not a level; playing level 0");
        sett->SetLevel(0);
        itSt = sett->ItemsImg.front();
    }
    if (!itSt || !itSt->sp || !itSt->sp->texture() || !itSt->sp_mainMenu || !itSt->sp_mainMenu->texture()) {
        if (!sett->ItemsImg.empty() || stored != -1)
            engine::Debug::LogError("Game - no level to play");
        else
            engine::Debug::LogError("Game - the level list is empty; nothing to play");
        itSt.reset();
        HasPause = true;
        WireButtons();
        return;
    }

    field = GetField(*itSt->sp->texture(), *itSt->sp_mainMenu->texture());
    ResetField();
    const std::string name = itSt->lvl == GameSett::kEndlessLevel ? std::string("Endless")
                                                                  : "Level " + std::to_string(itSt->lvl + 1);
    for (const engine::Ref<engine::Text>& t : {LevelTitle, DoneTitle})
        if (t)
            t->text = name;
    if (LevelSize)
        LevelSize->text = std::to_string(width()) + " \u00d7 " + std::to_string(height());
    WireButtons();
    Show(CanvasShareObj, false);
    Show(PanelOK, false);
    Show(PanelLoading, false);
    HasPause = false;
    if (!sett->HasFirstStart()) {
        sett->SetFirstStart();
        ShowHelp();
    }
}

void Game::Start() {
    started_ = true;
    const float W = static_cast<float>(width());
    const float H = static_cast<float>(height());
    const float rowsW = static_cast<float>(max_length_row);
    const float colsH = static_cast<float>(max_length_col);
    if (PinchZoom* zoom = PinchZoom::Instance()) {
        zoom->SetGranici(-W, -(H + colsH), rowsW, 0.0f);
        zoom->ResetPosition();
    }
    if (engine::GameObject* fon = FonTransform.get()) {
        fon->transform()->localPosition = {(W - rowsW) * 0.5f, (H + colsH) * 0.5f, 0.0f};
        fon->transform()->localScale = {W + rowsW + 10.0f, H + colsH + 10.0f, 1.0f};
    }
    UpdateUndoButtons();
}

void Game::OnDestroy() {
    if (instance.get() == this)
        instance.reset();
}

void Game::Update() {
    if (engine::BackKey::Unclaimed())
        GoBack();
    PinchZoom* zoom = PinchZoom::Instance();
    if (zoom)
        zoom->SetPause(HasPause || IsMoveClick);
    if (!HasPause) {
        UpdMous();
        TheEnd();
    }
    // A press released while a panel held the screen (or anywhere unseen) still ends: nothing held
    // means no drag and no open press.
    if (engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0) &&
        !engine::Input::GetMouseButtonUp(0)) {
        IsMove = true;
        EndDrag();
    }
    UpdateHighlight();
    UpdateUndoButtons();
    if (leaving_) {
        exitTime_ += engine::Time::deltaTime();
        if (engine::Image* bar = LoadingBar.get())
            bar->fillAmount = std::max(loadProgress_, std::min(1.0f, exitTime_ / kExitWait) * 0.9f);
    }
}

void Game::ShowHelp() {
    Show(PanelHelp, true);
    HasPause = true;
}

void Game::TheEnd() {
    if (completed_ || !itSt || field.empty())
        return;
    for (const auto& column : field)
        for (const PosPointXY& cell : column)
            if (!cell.HasOK)
                return;
    completed_ = true;
    EndDrag();
    if (PinchZoom* zoom = PinchZoom::Instance())
        zoom->ResetPosition();
    HasPause = true;
    Show(PanelOK, true);
    if (GameSett* sett = GameSett::getInstance()) {
        sett->EndLvl();
        if (sett->GetEndLvl() > 4)
            Show(PanelRate, true);
    }
    ShowFinishedPicture();
    if (playSound)
        playSound("magic");
}

void Game::ShowFinishedPicture() {
    engine::Image* view = ImageView.get();
    engine::Texture2D* paint = PaintTexture();
    if (!view || !paint)
        return;
    auto copy = std::make_shared<engine::Texture2D>(paint->width(), paint->height(),
                                                    engine::TextureFormat::RGBA32, false);
    copy->filterMode = engine::FilterMode::Point;
    copy->SetPixels32(paint->GetPixels32());
    copy->Apply();
    view->sprite = engine::Sprite::Create(
        copy, {0.0f, 0.0f, static_cast<float>(copy->width()), static_cast<float>(copy->height())},
        {0.5f, 0.5f}, itSt->sp_mainMenu->pixelsPerUnit());
    view->preserveAspect = true;
}

bool Game::BeginExit() {
    if (leaving_)
        return false;
    leaving_ = true;
    HasPause = true;
    EndDrag();
    exitTime_ = 0.0f;
    loadProgress_ = 0.0f;
    return true;
}

void Game::LoadScene(const std::string& name) {
    GameSett* sett = GameSett::getInstance();
    if (!sett) {
        engine::SceneManager::LoadScene(name);
        return;
    }
    engine::Ref<Game> self(this);
    sett->LoadingLevel(name, [self](float percent) {
        if (Game* g = self.get())
            g->loadProgress_ = std::max(g->loadProgress_, percent / 100.0f);
    });
}

void Game::ExitToMenu() {
    if (engine::SceneManager::HasScene("Menu")) {
        LoadScene("Menu");
        return;
    }
    // The game has no level menu yet: go on with the first level from this one that is not finished
    // (this level itself when it is not), round to the start; every level finished: this one again.
    GameSett* sett = GameSett::getInstance();
    int next = itSt ? itSt->lvl : 0;
    if (sett && !sett->ItemsImg.empty()) {
        const int n = static_cast<int>(sett->ItemsImg.size());
        for (int k = 0; k < n; ++k) {
            const int l = (next + k) % n;
            if (!sett->ItemsImg[static_cast<std::size_t>(l)]->IsEnd) {
                next = l;
                break;
            }
        }
        sett->SetLevel(next);
    }
    LoadScene("Game");
}

void Game::WireButtons() {
    engine::Ref<Game> self(this);
    auto wire = [self](engine::Ref<engine::Button>& button, void (*action)(Game&)) {
        engine::Button* b = button.get();
        if (!b)
            return;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, action] {
            if (Game* g = self.get())
                action(*g);
        });
    };
    wire(B_Back, [](Game& g) { g.LeaveBoard(); });
    wire(B_Clean, [](Game& g) {
        if (g.leaving_)
            return;
        Show(g.PanelQuestClear, true);
        g.HasPause = true;
    });
    wire(B_Quest_No, [](Game& g) { g.CloseClearQuestion(); });
    wire(B_Quest_Yes, [](Game& g) {
        if (!g.itSt || !g.BeginExit())
            return;
        GameSett* s = GameSett::getInstance();
        if (s)
            s->RestartLevel(g.itSt->lvl);
        Show(g.PanelQuestClear, false);
        Show(g.PanelLoading, true);
        if (s)
            s->SetLevel(g.itSt->lvl);
        g.LoadScene("Game");
    });
    wire(B_Rate_No, [](Game& g) { g.CloseRate(); });
    wire(B_Rate_Yes, [](Game& g) {
        Show(g.PanelRate, false);
        if (GameSett* s = GameSett::getInstance()) {
            s->EndLvlRestart();
            s->openOnMarket();
        }
    });
    wire(B_Show_Help, [](Game& g) {
        if (!g.leaving_)
            g.ShowHelp();
    });
    wire(B_Back_Help, [](Game& g) { g.CloseHelp(); });
    wire(B_Back_Menu, [](Game& g) { g.LeaveCompleted(false); });
    wire(B_Next_LVL, [](Game& g) { g.LeaveCompleted(true); });
    wire(B_Undo, [](Game& g) { g.Undo(); });
    wire(B_Redo, [](Game& g) { g.Redo(); });
}

void Game::LeaveBoard() {
    if (!BeginExit())
        return;
    Show(PanelLoading, true);
    if (GameSett* s = GameSett::getInstance(); s && itSt)
        s->UpdMainSp(itSt->lvl);
    ExitToMenu();
}

void Game::LeaveCompleted(bool next) {
    if (!BeginExit())
        return;
    if (engine::Image* view = ImageView.get())
        view->sprite.reset();
    Show(PanelLoading, true);
    GameSett* s = GameSett::getInstance();
    const int lvl = itSt ? itSt->lvl : 0;
    if (s && itSt)
        s->UpdMainSp(lvl);
    if (next && s && lvl == GameSett::kEndlessLevel && s->NextEndless()) {
        s->SetLevel(lvl);  // a fresh endless puzzle in the same slot
        LoadScene("Game");
    } else if (next && s && lvl + 1 < static_cast<int>(s->ItemsSp.size())) {
        s->SetLevel(lvl + 1);
        LoadScene("Game");
    } else {
        ExitToMenu();
    }
}

void Game::CloseHelp() {
    Show(PanelHelp, false);
    HasPause = completed_ || leaving_ || Shown(PanelQuestClear);
}

void Game::CloseClearQuestion() {
    Show(PanelQuestClear, false);
    HasPause = completed_ || leaving_ || Shown(PanelHelp);
}

void Game::CloseRate() {
    Show(PanelRate, false);
}

void Game::GoBack() {
    // Topmost first, as the panels are drawn: nothing while a way out is loading.
    if (leaving_)
        return;
    if (Shown(PanelRate))
        CloseRate();
    else if (Shown(PanelOK))
        LeaveCompleted(false);
    else if (Shown(PanelQuestClear))
        CloseClearQuestion();
    else if (Shown(PanelHelp))
        CloseHelp();
    else
        LeaveBoard();
}

void Game::Undo() {
    if (HasPause || IsMoveClick || !history_.CanUndo())
        return;
    const MarkHistory::Step step = history_.Undo();
    for (auto it = step.rbegin(); it != step.rend(); ++it)
        SetTile(it->cell, it->before);
}

void Game::Redo() {
    if (HasPause || IsMoveClick || !history_.CanRedo())
        return;
    for (const MarkHistory::Change& c : history_.Redo())
        SetTile(c.cell, c.after);
}

void Game::UpdateUndoButtons() {
    const bool live = !HasPause && !IsMoveClick;
    if (engine::Button* b = B_Undo.get())
        b->set_interactable(live && history_.CanUndo());
    if (engine::Button* b = B_Redo.get())
        b->set_interactable(live && history_.CanRedo());
}

void Game::UpdateHighlight() {
    const bool on = IsMoveClick && !HasPause && id_click.x >= 0;
    // While the pointer is off the grid the bands stay on the pressed row or column.
    if (on) {
        lastHighlight_ = id_click;
    }
    const bool show = IsMoveClick && !HasPause && lastHighlight_.x >= 0;
    if (!IsMoveClick)
        lastHighlight_ = {-1, -1, -1};
    const float rowsW = static_cast<float>(max_length_row);
    const float colsH = static_cast<float>(max_length_col);
    if (engine::GameObject* row = HighlightRow.get()) {
        if (show) {
            const float w = static_cast<float>(width()) + rowsW;
            const Vector3 at{static_cast<float>(width()) - w * 0.5f,
                             static_cast<float>(lastHighlight_.y) + 0.5f, 0.0f};
            if (row->transform()->localPosition != at)
                row->transform()->localPosition = at;
            row->transform()->localScale = {w, 1.0f, 1.0f};
        }
        if (row->activeSelf() != show)
            row->SetActive(show);
    }
    if (engine::GameObject* col = HighlightCol.get()) {
        if (show) {
            const float h = static_cast<float>(height()) + colsH;
            const Vector3 at{static_cast<float>(lastHighlight_.x) + 0.5f, h * 0.5f, 0.0f};
            if (col->transform()->localPosition != at)
                col->transform()->localPosition = at;
            col->transform()->localScale = {1.0f, h, 1.0f};
        }
        if (col->activeSelf() != show)
            col->SetActive(show);
    }
}

void Game::Report(nlohmann::json& entry) const {
    entry["level"] = itSt ? itSt->lvl : -1;
    entry["width"] = width();
    entry["height"] = height();
    nlohmann::json marks = nlohmann::json::array();
    for (int y = height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width(); ++x) {
            const TypeCheck t =
                field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].selectTypeCheck;
            row += t == TypeCheck::Yes ? '#' : t == TypeCheck::Question ? '?' : '.';
        }
        marks.push_back(row);
    }
    entry["marks"] = marks;
    // Which clues are checked off, line by line as the model holds them: rows from the bottom, each
    // from its leftmost run; columns from the left, each from its bottom run.
    int on = 0, all = 0;
    auto lines = [&](const std::vector<std::vector<RowCol>>& from) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& line : from) {
            nlohmann::json flags = nlohmann::json::array();
            for (const RowCol& c : line) {
                ++all;
                on += c.IsOn ? 1 : 0;
                flags.push_back(c.IsOn);
            }
            out.push_back(flags);
        }
        return out;
    };
    entry["rowsOn"] = lines(rows);
    entry["colsOn"] = lines(cols);
    entry["cluesOn"] = on;
    entry["clues"] = all;
    entry["HasPause"] = HasPause;
    entry["IsMoveClick"] = IsMoveClick;
    entry["completed"] = completed_;
    entry["undo"] = history_.undoCount();
    entry["redo"] = history_.redoCount();
    // Where the cells are in the window as laid out now (pixels, top-left origin, as scripts give
    // them): the centre of cell (0, 0) and the step to the next cell along x and along y.
    engine::Camera* cam = engine::Camera::main();
    if (cam && tilemap) {
        const float h = static_cast<float>(engine::Screen::height());
        auto at = [&](int x, int y) {
            const Vector3 s = cam->WorldToScreenPoint(tilemap->GetCellCenterWorld({x, y, 0}));
            return engine::Vector2(s.x, h - s.y);
        };
        const engine::Vector2 o = at(0, 0), ax = at(1, 0), ay = at(0, 1);
        entry["cellScreen"] = {
            {"x", o.x}, {"y", o.y}, {"stepX", {ax.x - o.x, ax.y - o.y}}, {"stepY", {ay.x - o.x, ay.y - o.y}}};
    }
}

}  // namespace puzzle
