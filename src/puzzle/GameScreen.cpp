/*
 * Runs the playing screen from choosing a level to leaving it. Awake picks the level, builds the
 * board and wires the buttons, Start fits the zoom limits and background to it, and Update then
 * drives input, the check for a finished board, the highlights and the loading bar frame by frame.
 * HasPause, IsMoveClick, completed_ and leaving_ are shared by these methods and decide what may
 * act at a given moment. Leaving a board or a finished puzzle passes through BeginExit, saves or
 * refreshes the progress, and then loads a scene through GameSett.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/BackKey.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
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

// A panel that is not set counts as hidden, so it neither keeps the game paused nor catches the
// back key.
bool Shown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeSelf();
}

constexpr float kExitWait = 1.0f;  // the level settings wait this long before loading

}  // namespace

// Each early return leaves the board empty with HasPause set, but still wires the buttons so that
// the player can get out.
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
    // A valid stored level is played; otherwise the menu opens if that scene exists, and failing
    // that level 0 is played. GetLevel gives -1 when no level was ever stored, which is why -1
    // raises no error here.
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
    // GetField gets both textures by reference, so each pointer on the way to them is tested
    // first. This also catches an empty level list, which leaves itSt null.
    if (!itSt || !itSt->sp || !itSt->sp->texture() || !itSt->sp_mainMenu || !itSt->sp_mainMenu->texture()) {
        if (!sett->ItemsImg.empty() || stored != -1)
            engine::Debug::LogError("Game - no level to play");
        else
            engine::Debug::LogError("Game - the level list is empty; nothing to play");
        // Later methods take a null itSt to mean that no level is in play, so a half-usable item
        // must not stay here.
        itSt.reset();
        HasPause = true;
        WireButtons();
        return;
    }

    // The fills come from the paint texture first. The marks file is then loaded into the board_
    // that GetField has just built, and on success field is copied from board_ so that both hold
    // the same marks.
    field = GetField(*itSt->sp->texture(), *itSt->sp_mainMenu->texture());
    // The crosses, the history and the time played, when the file beside the progress agrees with it.
    if (BoardMarksFile::Load(itSt->lvl, board_, extra_))
        for (int x = 0; x < width(); ++x)
            for (int y = 0; y < height(); ++y)
                field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].selectTypeCheck =
                    board_.At(x, y);
    showMistakes = engine::PlayerPrefs::GetInt(kMistakesKey, 1) != 0;
    ResetField();
    // Levels count from 0 inside and from 1 on screen: lvl 0 shows as Level 1.
    const std::string name = itSt->lvl == GameSett::kEndlessLevel ? std::string("Endless")
                                                                  : "Level " + std::to_string(itSt->lvl + 1);
    const std::string size = std::to_string(width()) + " \u00d7 " + std::to_string(height());
    if (LevelTitle)
        LevelTitle->text = name;
    if (DoneTitle)
        DoneTitle->text = name + " \u00b7 " + size;
    if (DoneName)
        DoneName->text = PictureTitle(itSt->sp->name);
    if (LevelSize)
        LevelSize->text = size;
    usingMouse_ = engine::Input::mousePresent();
    ShowMistakesLabel();
    ShowHelpWords();
    WireButtons();
    Show(CanvasShareObj, false);
    Show(PanelOK, false);
    Show(PanelLoading, false);
    // Must come before the first-start help below: ShowHelp sets HasPause again, and clearing it
    // afterwards would let the board run beneath the open panel.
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
        // The grid covers x from 0 to W and y from 0 to H, with row clues to the left and column
        // clues above. The limits are these extents negated: a 10 by 10 board with 4 row slots and
        // 3 column slots spans -4 to 10 and 0 to 13, which gives -10, -13, 4 and 0.
        zoom->SetGranici(-W, -(H + colsH), rowsW, 0.0f);
        zoom->ResetPosition();
    }
    if (engine::GameObject* fon = FonTransform.get()) {
        // The background is centred on grid and clue areas together: W = 10 and 4 row slots give x
        // = 3. The scale adds 10 to each total, a margin of 5 per side for a shape of unit size.
        fon->transform()->localPosition = {(W - rowsW) * 0.5f, (H + colsH) * 0.5f, 0.0f};
        fon->transform()->localScale = {W + rowsW + 10.0f, H + colsH + 10.0f, 1.0f};
    }
    UpdateUndoButtons();
}

void Game::OnDestroy() {
    // The next scene's Game may already have put itself in instance; clearing it without this test
    // would remove the newcomer.
    if (instance.get() == this)
        instance.reset();
}

// The back key comes first, so a panel it closes or an exit it starts already counts for the rest
// of the frame. Input runs before TheEnd, so the move that completes the board is noticed in the
// same frame.
void Game::Update() {
    if (engine::BackKey::Unclaimed())
        GoBack();
    // The device in use: fingers, or a mouse and keys.
    if (engine::Input::touchCount() > 0)
        usingMouse_ = false;
    else if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(1) ||
             engine::Input::GetMouseButtonDown(2) || engine::Input::anyKeyDown() ||
             (engine::Input::mousePresent() && engine::Input::mousePosition() != lastMouse_))
        usingMouse_ = true;
    // Stored in touch frames too, so the comparison above sees movement since the last frame and
    // not an old difference.
    lastMouse_ = engine::Input::mousePosition();
    ShowHelpWords();
    PinchZoom* zoom = PinchZoom::Instance();
    // The zoom also rests while IsMoveClick is set, so that dragging a line of marks does not move
    // the board as well.
    if (zoom)
        zoom->SetPause(HasPause || IsMoveClick);
    if (!HasPause) {
        UpdMous();
        UpdDesktop();
        TheEnd();
        // HasPause is tested again because TheEnd may just have set it; the frame that completes
        // the board adds no time.
        if (!HasPause && !completed_)
            extra_.seconds += engine::Time::deltaTime();
    }
    // A press released while a panel held the screen (or anywhere unseen) still ends: nothing held
    // means no drag and no open press.
    if (engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0) &&
        !engine::Input::GetMouseButtonUp(0) && !engine::Input::GetMouseButton(1) &&
        !engine::Input::GetMouseButton(2)) {
        // The frame in which the left button goes up does not count as idle, so this reset waits
        // for the next one and the release can still be handled as input.
        IsMove = true;
        paintButton_ = -1;
        EndDrag();
    }
    UpdateHighlight();
    UpdateUndoButtons();
    UpdateCheck();
    UpdateCursor();
    if (leaving_) {
        exitTime_ += engine::Time::deltaTime();
        // Waiting alone fills at most 0.9 of the bar: after 0.5 of the 1 second it stands at 0.45.
        // Real load progress takes over once it is larger, and the maximum keeps the bar from
        // jumping back when loading starts near 0.
        if (engine::Image* bar = LoadingBar.get())
            bar->fillAmount = std::max(loadProgress_, std::min(1.0f, exitTime_ / kExitWait) * 0.9f);
    }
}

void Game::ShowHelp() {
    ShowHelpWords();
    Show(PanelHelp, true);
    HasPause = true;
}

void Game::ShowHelpWords() {
    // A mouse (or keys) in use: the desktop's ways; otherwise the fingers' ways, as written.
    const bool desk = usingMouse_;
    auto set = [](const engine::Ref<engine::Text>& t, const char* words) {
        // Update calls this each frame, so a text is assigned only when its words change.
        if (engine::Text* text = t.get(); text && text->text != words)
            text->text = words;
    };
    set(HelpTap, desk ? "Left click fills, again crosses, once more clears; right click crosses"
                      : "Tap a cell to fill it, again to cross it out, once more to clear it");
    set(HelpDrag, desk ? "Drag with the right button or with Shift held: the line takes the mark at once"
                       : "Hold a cell, then drag: the whole row or column takes its mark");
    set(HelpZoom, desk ? "Wheel zooms, drag moves the board; arrows, Space and X mark; Ctrl+Z undoes"
                       : "Pinch or turn the wheel to zoom; drag to move the board");
    set(HelpHint, desk ? "Right click crosses \u00b7 Shift-drag a line"
                       : "Tap to fill \u00b7 hold and drag to paint a line");
}

void Game::ShowMistakesLabel() {
    if (engine::Text* t = MistakesLabel.get())
        t->text = showMistakes ? "Mistakes: on" : "Mistakes: off";
}

std::string Game::PictureTitle(const std::string& stem) {
    // "09_cat" -> "Cat", "12_paper_plane" -> "Paper plane"; a name of digits alone stays as it is.
    std::size_t from = 0;
    while (from < stem.size() && stem[from] >= '0' && stem[from] <= '9')
        ++from;
    while (from < stem.size() && (stem[from] == '_' || stem[from] == '-' || stem[from] == ' '))
        ++from;
    // When nothing is left after the digits and separators, the whole stem is kept. The separators
    // are still replaced below, so "07_" becomes "07" and a space.
    std::string title = from < stem.size() ? stem.substr(from) : stem;
    for (char& c : title)
        if (c == '_' || c == '-')
            c = ' ';
    // Only the letters a to z are raised, so a title starting with another character stays as it
    // is.
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z')
        title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

// Rounds to the nearest second and shows hours only when there are some: 65 gives "Solved in 1:05"
// and 3725.4 gives "Solved in 1:02:05". Zero, negative, huge or NaN input fails the range test and
// shows as 0:00; the upper bound also keeps the conversion to long in range.
std::string Game::SolveTime(double seconds) {
    const long total = seconds > 0.0 && seconds < 1.0e9 ? static_cast<long>(seconds + 0.5) : 0;
    const long h = total / 3600, m = (total / 60) % 60, sec = total % 60;
    auto two = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return "Solved in " + (h ? std::to_string(h) + ":" + two(m) : std::to_string(m)) + ":" + two(sec);
}

void Game::TheEnd() {
    // An empty field must stop here, because the loops below would find no unfinished cell and
    // declare the puzzle solved. The completed_ test makes the finish happen once per board.
    if (completed_ || !itSt || field.empty())
        return;
    for (const auto& column : field)
        for (const PosPointXY& cell : column)
            if (!cell.HasOK)
                return;
    // Set before the panels open, because CloseHelp and CloseClearQuestion read it to decide
    // whether the board stays paused.
    completed_ = true;
    EndDrag();
    if (PinchZoom* zoom = PinchZoom::Instance())
        zoom->ResetPosition();
    HasPause = true;
    Show(PanelOK, true);
    if (GameSett* sett = GameSett::getInstance()) {
        sett->EndLvl();
        // The rating panel opens from the fifth finished puzzle on. Declining leaves the count
        // alone, so it opens again after the next one; accepting restarts the count.
        if (sett->GetEndLvl() > 4)
            Show(PanelRate, true);
    }
    ShowFinishedPicture();
    // A board solved before its time was kept (progress from an older build) shows no time.
    if (DoneTime)
        DoneTime->text = extra_.seconds >= 1.0 ? SolveTime(extra_.seconds) : std::string();
    // A negative x means no cursor, so UpdateHighlight has no row or column to fall back on.
    cursor = {-1, -1, -1};
    Save();  // the time it took
    if (playSound)
        playSound("magic");
}

// Recolours a copy, so the player's paint texture keeps its own pixels. It reads itSt without a
// test, so a level must be loaded; TheEnd makes sure of that before calling.
void Game::ShowFinishedPicture() {
    engine::Image* view = ImageView.get();
    engine::Texture2D* paint = PaintTexture();
    if (!view || !paint)
        return;
    auto copy = std::make_shared<engine::Texture2D>(paint->width(), paint->height(),
                                                    engine::TextureFormat::RGBA32, false);
    copy->filterMode = engine::FilterMode::Point;
    // The player's picture in the board's warm ink on its cream, not bare black on white.
    std::vector<engine::Color32> px = paint->GetPixels32();
    // Exact opaque black becomes ink and whatever else becomes cream, so a pixel slightly off
    // black would show as empty.
    for (engine::Color32& c : px)
        c = c == engine::Color32{0, 0, 0, 255} ? engine::Color32{74, 52, 38, 255}
                                               : engine::Color32{252, 246, 234, 255};
    copy->SetPixels32(px);
    copy->Apply();
    view->sprite = engine::Sprite::Create(
        copy, {0.0f, 0.0f, static_cast<float>(copy->width()), static_cast<float>(copy->height())},
        {0.5f, 0.5f}, itSt->sp_mainMenu->pixelsPerUnit());
    view->preserveAspect = true;
}

// The gate for the ways out. The first call pauses the board, ends a drag and returns true; later
// calls return false, so a second press while loading cannot start another load. Callers must stop
// on false.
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

// Without GameSett the scene loads at once and the bar gets no progress.
void Game::LoadScene(const std::string& name) {
    GameSett* sett = GameSett::getInstance();
    if (!sett) {
        engine::SceneManager::LoadScene(name);
        return;
    }
    // GameSett outlives this scene and may report progress after this Game is gone, so the
    // callback goes through a reference it can test instead of a bare this.
    engine::Ref<Game> self(this);
    sett->LoadingLevel(name, [self](float percent) {
        // Progress arrives as 0 to 100 and is kept as 0 to 1; the maximum ignores a lower report.
        if (Game* g = self.get())
            g->loadProgress_ = std::max(g->loadProgress_, percent / 100.0f);
    });
}

// Relies on current IsEnd flags, so LeaveBoard and LeaveCompleted refresh their level with
// UpdMainSp before coming here.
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
        // With 5 levels, starting at 3, the order is 3, 4, 0, 1, 2. The start value stays put
        // during the search because next changes only just before the break.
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
    // The actions capture nothing, so they convert to plain function pointers, and the Game is
    // passed in at the click once it is known to exist still.
    auto wire = [self](engine::Ref<engine::Button>& button, void (*action)(Game&)) {
        engine::Button* b = button.get();
        if (!b)
            return;
        // Old listeners go first, so wiring a button again cannot make one click act twice.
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
    wire(B_Quest_Yes, [](Game& g) { g.ClearBoard(); });
    wire(B_Rate_No, [](Game& g) { g.CloseRate(); });
    wire(B_Rate_Yes, [](Game& g) {
        Show(g.PanelRate, false);
        if (GameSett* s = GameSett::getInstance()) {
            // The count restarts when the player agrees to rate, so the panel stays away until
            // five more puzzles are finished.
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
    wire(B_Check, [](Game& g) { g.CheckFills(); });
    wire(B_Mistakes, [](Game& g) { g.SetShowMistakes(!g.showMistakes); });
    wire(B_Redo, [](Game& g) { g.Redo(); });
}

// Saves the marks file before the scene changes, since the time played lives in extra_ and would
// be lost with this Game.
void Game::LeaveBoard() {
    if (!BeginExit())
        return;
    Show(PanelLoading, true);
    if (itSt)
        BoardMarksFile::Save(itSt->lvl, board_, extra_);  // the time played
    if (GameSett* s = GameSett::getInstance(); s && itSt) {
        // Refreshes the IsNew flag that the next test reads. UpdMainSp can add a level to the
        // started list but does not take one out, hence the erase below.
        s->UpdMainSp(itSt->lvl);
        // A board cleared here is no longer in progress, as a restart from the menu would leave it.
        if (itSt->IsNew)
            s->StartedItemsImg.erase(
                std::remove(s->StartedItemsImg.begin(), s->StartedItemsImg.end(), itSt->lvl),
                s->StartedItemsImg.end());
    }
    ExitToMenu();
}

void Game::ClearBoard() {
    if (leaving_ || completed_)
        return;
    Show(PanelQuestClear, false);
    // The board stays paused if the help panel is still open.
    HasPause = Shown(PanelHelp);
    EndDrag();
    const BoardModel::Step changed = board_.Clear();
    ShowChanges(changed);
    // An empty step means that there was nothing to clear, so no sound is played.
    if (!changed.empty() && playSound)
        playSound("color");
}

// With next set, goes on to a new endless puzzle or the following level; otherwise, or after the
// last level, it leaves through ExitToMenu.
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
    // NextEndless replaces the stored puzzle and deletes its marks, so it stands last in the
    // condition and runs only for a real request for the next endless puzzle. If it fails, the
    // tests below decide where to go.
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
    // The pause is worked out from the reasons that remain, not simply lifted: closing help over a
    // finished board, a running exit or an open clear question must not set the board going.
    HasPause = completed_ || leaving_ || Shown(PanelQuestClear);
}

void Game::CloseClearQuestion() {
    Show(PanelQuestClear, false);
    HasPause = completed_ || leaving_ || Shown(PanelHelp);
}

// Leaves HasPause alone, because this panel opens over a completed board, which has to stay
// paused.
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

// Refused while paused or in the middle of a drag, so history cannot change under a line being
// painted. The model takes the step back and returns the changes, which ShowChanges then applies
// to the screen.
void Game::Undo() {
    if (HasPause || IsMoveClick)
        return;
    ShowChanges(board_.Undo());
}

void Game::Redo() {
    if (HasPause || IsMoveClick)
        return;
    ShowChanges(board_.Redo());
}

void Game::UpdateUndoButtons() {
    // The same condition that Undo and Redo test, so the buttons look live just when a press would
    // be accepted.
    const bool live = !HasPause && !IsMoveClick;
    if (engine::Button* b = B_Undo.get())
        b->set_interactable(live && board_.CanUndo());
    if (engine::Button* b = B_Redo.get())
        b->set_interactable(live && board_.CanRedo());
    if (engine::Button* b = B_Check.get())
        b->set_interactable(live);
}

void Game::UpdateHighlight() {
    // A negative id_click.x means that the pointer is off the grid. The last highlight is then
    // left as it was while the drag lasts.
    const bool on = IsMoveClick && !HasPause && id_click.x >= 0;
    // While the pointer is off the grid the bands stay on the pressed row or column.
    if (on) {
        lastHighlight_ = id_click;
    }
    if (!IsMoveClick)
        lastHighlight_ = cursor;  // the key cursor's row and column, or none
    const bool show = !HasPause && lastHighlight_.x >= 0;
    const float rowsW = static_cast<float>(max_length_row);
    const float colsH = static_cast<float>(max_length_col);
    if (engine::GameObject* row = HighlightRow.get()) {
        if (show) {
            // The band covers the clue area and the grid. With 10 columns and 4 clue slots w is 14
            // and the centre 10 - 7 = 3, so it reaches from -4 to 10. The added 0.5 puts it on the
            // middle of the cell row.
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
            // The column band starts at y = 0 and runs up through the clues, so its centre is
            // simply half its height.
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

// Writes the state of the screen into entry as JSON and changes nothing in the game.
void Game::Report(nlohmann::json& entry) const {
    entry["level"] = itSt ? itSt->lvl : -1;
    entry["width"] = width();
    entry["height"] = height();
    nlohmann::json marks = nlohmann::json::array();
    // y grows upward, so counting down makes the first string the top row, as the board is seen.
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
    // Adds to the shared totals on and all as it goes, so those are complete only after both rows
    // and cols have passed through it.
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
    entry["undo"] = board_.undoCount();
    entry["redo"] = board_.redoCount();
    entry["cursor"] = {cursor.x, cursor.y};
    entry["showMistakes"] = showMistakes;
    entry["seconds"] = extra_.seconds;
    // The lines whose numbers are red now: rows from the bottom, columns from the left.
    nlohmann::json redRows = nlohmann::json::array(), redCols = nlohmann::json::array();
    for (int y = 0; y < height(); ++y)
        for (const RowCol& c : rows[static_cast<std::size_t>(y)])
            if (c.text_num && c.text_num->wrong()) {
                redRows.push_back(y);
                break;
            }
    for (int x = 0; x < width(); ++x)
        for (const RowCol& c : cols[static_cast<std::size_t>(x)])
            if (c.text_num && c.text_num->wrong()) {
                redCols.push_back(x);
                break;
            }
    entry["redRows"] = redRows;
    entry["redCols"] = redCols;
    entry["flagged"] = tilemapCheck ? tilemapCheck->tileCount() : 0;
    // Where the cells are in the window as laid out now (pixels, top-left origin, as scripts give
    // them): the centre of cell (0, 0) and the step to the next cell along x and along y.
    engine::Camera* cam = engine::Camera::main();
    // Without a camera or tilemap the cellScreen entry is left out altogether.
    if (cam && tilemap) {
        const float h = static_cast<float>(engine::Screen::height());
        auto at = [&](int x, int y) {
            const Vector3 s = cam->WorldToScreenPoint(tilemap->GetCellCenterWorld({x, y, 0}));
            // Screen points count from the bottom here, so y is flipped: in a window 1080 high,
            // 1000 becomes 80.
            return engine::Vector2(s.x, h - s.y);
        };
        // The steps come from projecting neighbouring cells, so they follow the current zoom. If
        // cell (0, 0) is at x = 100 and cell (1, 0) at x = 140, stepX begins with 40.
        const engine::Vector2 o = at(0, 0), ax = at(1, 0), ay = at(0, 1);
        entry["cellScreen"] = {
            {"x", o.x}, {"y", o.y}, {"stepX", {ax.x - o.x, ax.y - o.y}}, {"stepY", {ay.x - o.x, ay.y - o.y}}};
    }
}

}  // namespace puzzle
