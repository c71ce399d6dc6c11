#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/Tile.h"
#include "engine/Tilemap.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector3Int.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/BoardMarksFile.h"
#include "puzzle/BoardModel.h"
#include "puzzle/ItemsStarted.h"
#include "puzzle/NumberText.h"
#include "puzzle/PosPointXY.h"
#include "puzzle/RowCol.h"
#include "puzzle/TypeCheck.h"

namespace puzzle {

class CluePin;

// The puzzle screen. The board's state (marks, history, line status) is its BoardModel; the screen
// draws from it and saves once per change. Its parts live in their own files: the model built from
// the level picture (GameModel.cpp), the marking rules with the line check and the progress save
// (GameMarking.cpp), the pointer on the board (GameInput.cpp), the desktop's buttons and keys
// (GameDesktop.cpp) and the screen's life, panels, buttons and completion (GameScreen.cpp).
//
// Board geometry: every tile map of the board shares one grid of one-unit cells, x to the right and y
// up. Cell (x, y) of the grid is pixel (x, y) of the picture (y from the bottom row); the column clues
// stand above the grid, the row clues left of it.
class Game : public engine::Behaviour {
    ENGINE_COMPONENT(Game)

public:
    // ---- model (GameModel.cpp) ----

    // Builds the grid from the level picture `tex` and restores the marks of its paint texture
    // `tex_paint` (opaque black: Yes); fills `cols` and `rows`, draws the frame tiles and creates every
    // clue number. Called once, before any other board operation; the caller stores the result in
    // `field`.
    std::vector<std::vector<PosPointXY>> GetField(const engine::Texture2D& tex,
                                                  const engine::Texture2D& tex_paint);

    // Creates a clue-number object from `fpref_back_num` under `tr`, at cell (x, y) of `tm`, showing
    // `num`. Returns its text; `go_sp` receives its check-mark object.
    NumberText* AddNumTile(engine::Transform* tr, engine::Tilemap* tm, int x, int y, int num,
                           engine::GameObject*& go_sp);

    std::vector<std::vector<PosPointXY>> field;  // field[x][y]
    std::vector<std::vector<RowCol>> cols;       // cols[x]: bottom run first
    std::vector<std::vector<RowCol>> rows;       // rows[y]: leftmost run first
    std::int32_t max_length_col = 0;
    std::int32_t max_length_row = 0;

    engine::Tilemap* TilemapBack = nullptr;              // frame under the grid
    engine::Tilemap* TilemapBack_Cols = nullptr;         // frame of the column clues, above the grid
    engine::Tilemap* TilemapBack_Rows = nullptr;         // frame of the row clues, left of the grid
    engine::Transform* ColsObj = nullptr;                // parent of the column clue numbers
    engine::Transform* RowsObj = nullptr;                // parent of the row clue numbers
    std::shared_ptr<engine::GameObject> fpref_back_num;  // the clue-number template

    std::shared_ptr<engine::Tile> tile_back_TL, tile_back_TC, tile_back_TR;
    std::shared_ptr<engine::Tile> tile_back_CL, tile_back_CC, tile_back_CR;
    std::shared_ptr<engine::Tile> tile_back_BL, tile_back_BC, tile_back_BR;
    std::shared_ptr<engine::Tile> tile_back_ONE_LR_T, tile_back_ONE_LR_C, tile_back_ONE_LR_B;
    std::shared_ptr<engine::Tile> tile_back_ONE_TB_L, tile_back_ONE_TB_C, tile_back_ONE_TB_R;
    std::shared_ptr<engine::Tile> tile_back_ONE_CC;

    // The frame tile of a cell from the edges of its 5-by-5 block that the cell lies on.
    const std::shared_ptr<engine::Tile>& FrameTile(bool left, bool right, bool top, bool bottom) const;

    // ---- marking (GameMarking.cpp) ----

    // The mark a click gives the cell: None -> Yes -> Question -> None. None for x = -1.
    TypeCheck GetNewTile(engine::Vector3Int pos) const;
    void ClickTile(engine::Vector3Int pos);
    // Sets the cell's mark, its tile, its paint pixel and its lines' check marks, then saves.
    // Nothing happens for x = -1 (no cell).
    void SetTile(engine::Vector3Int pos, TypeCheck tc_new);
    // Shows the changes of a step of the board model (each cell, its lines) and saves once.
    void ShowChanges(const BoardModel::Step& changes);
    // Re-checks the clues of row y and column x and shows or hides their check marks.
    void UpdNum(int x, int y);
    // Re-applies every cell's mark.
    void ResetField();
    // Stores the paint texture as the level's progress file, and beside it the crosses, the history
    // and the time played.
    void Save();

    // Lines whose marks cannot fit their clues show their numbers in red (a setting, on unless the
    // player turned it off: the preference kMistakesKey = 0).
    bool showMistakes = true;
    static constexpr const char* kMistakesKey = "puzzleMistakes";
    void SetShowMistakes(bool on);
    // Flags the filled cells that are not in the picture for kCheckSeconds.
    void CheckFills();
    static constexpr float kCheckSeconds = 1.6f;
    engine::Tilemap* tilemapCheck = nullptr;  // the layer of flagged cells
    std::shared_ptr<engine::Tile> tile_wrong;
    const BoardModel& board() const { return board_; }

    engine::Tilemap* tilemap = nullptr;  // the marks layer
    std::shared_ptr<engine::Tile> tile_none, tile_question, tile_yes;

    std::shared_ptr<ItemsStarted> itSt;  // the level being played

    // ---- pointer on the board (GameInput.cpp) ----

    // Reads the pointer once a frame: a tap advances the tapped cell's mark, a long press (0.75 s held
    // still on a cell) starts drag painting along the row or column of the first movement, any other
    // movement is a pan (done by PinchZoom). Two or more fingers never mark.
    void UpdMous();
    // The board cell under a world point, or (-1, -1, -1) off the grid.
    engine::Vector3Int GetIdCell(engine::Vector3 pos) const;
    // The desktop's ways beside the written ones: the right button crosses (a drag crosses a line at
    // once), the middle button clears, Shift with the left button paints a line at once; Ctrl+Z /
    // Ctrl+Y and U / R undo and redo; the cursor keys move a cell cursor, Space fills, X crosses.
    void UpdDesktop();
    // The cell of the key cursor, x = -1 while it is hidden.
    engine::Vector3Int cursor{-1, -1, -1};
    engine::Ref<engine::GameObject> CursorObj;  // the cursor's frame on the board
    // Keeps the clues in view; the key cursor asks it to bring its cell into the free part.
    engine::Ref<CluePin> cluePin;
    // The cell whose row and column are lit: the drag's, else the key cursor's; x = -1 for none.
    engine::Vector3Int FocusCell() const;

    bool IsMove = false;       // the press can no longer become a tap or a long press
    bool IsMoveClick = false;  // drag painting
    engine::Vector3 startPos{};
    float d_Time_move = 0.0f;
    float d_Time_move_max = 0.75f;
    engine::Vector3Int id_click{-1, -1, -1};
    bool isOn = false;          // a tap to carry out this frame
    bool pressOverUI_ = false;  // the current press began on the interface: it never reaches the board
    TypeCheck newTileMove = TypeCheck::None;
    engine::Vector2 move_napr{};  // (1, 0) along the row, (0, 1) along the column

    // ---- the screen (GameScreen.cpp) ----

    static inline engine::Ref<Game> instance;
    static Game* getInstance() { return instance.get(); }

    bool HasPause = false;
    engine::Ref<engine::GameObject> PanelOK, PanelRate, PanelQuestClear, PanelHelp, PanelLoading;
    engine::Ref<engine::GameObject> CanvasShareObj;
    engine::Ref<engine::Image> ImageView;          // the finished picture on the completion panel
    engine::Ref<engine::GameObject> FonTransform;  // the board's background (a sprite of one unit)
    engine::Ref<engine::Button> B_Back, B_Clean, B_Quest_No, B_Quest_Yes, B_Rate_No, B_Rate_Yes, B_Show_Help,
        B_Back_Help, B_Back_Menu, B_Next_LVL;
    // Beyond the ten: undo and redo of marks, and the loading panel's progress bar.
    engine::Ref<engine::Button> B_Undo, B_Redo;
    engine::Ref<engine::Image> LoadingBar;
    // The level's name on the top bar and on the completion panel ("Level 3"), and its size ("5 × 5").
    engine::Ref<engine::Text> LevelTitle, LevelSize, DoneTitle;
    // The completion panel's picture title ("Cat" for 09_cat.png) and the time the solve took.
    engine::Ref<engine::Text> DoneName, DoneTime;
    // The help card's three lines (tap, drag, zoom): the device in use decides their words.
    engine::Ref<engine::Text> HelpTap, HelpDrag, HelpZoom, HelpHint;
    // The mistakes switch of the help card and the bottom bar's Check button.
    engine::Ref<engine::Button> B_Mistakes, B_Check;
    engine::Ref<engine::Text> MistakesLabel;
    // Plays a sound of the game's sound list by name ("color" for a mark, "magic" for a finished
    // picture); the scene wires it, a test may leave it empty.
    std::function<void(const std::string&)> playSound;
    // Bands over the row and the column being painted.
    engine::Ref<engine::GameObject> HighlightRow, HighlightCol;

    void ShowHelp();
    // The phone's back key (Escape on a desktop): closes the topmost panel as its own close or "no"
    // button does (rate prompt, clear question, help); on the completion panel goes to the levels as
    // its Levels button does; otherwise leaves the board as the Back button does.
    void GoBack();
    // Completes the level when every cell is right: panel, count, rate prompt, finished picture.
    void TheEnd();
    // Takes back the last step of marks, or puts it again; saved progress follows.
    void Undo();
    void Redo();
    // Clears the board as one step that Undo takes back (the clear question's yes).
    void ClearBoard();
    // "09_cat" (a picture's file name) -> "Cat"; "12_paper_plane" -> "Paper plane".
    static std::string PictureTitle(const std::string& stem);
    // "Solved in 2:05" (minutes and seconds; hours in front past an hour).
    static std::string SolveTime(double seconds);
    // Seconds played on this board, kept with its marks.
    double playSeconds() const { return extra_.seconds; }
    bool completed() const { return completed_; }
    bool leaving() const { return leaving_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // For scene dumps: the level, the board's marks, top row first ('#' Yes, '?' Question, '.' None),
    // which clues are checked off, the pause, and where the cells are on screen.
    void Report(nlohmann::json& entry) const override;

    int width() const { return static_cast<int>(field.size()); }
    int height() const { return field.empty() ? 0 : static_cast<int>(field.front().size()); }

private:
    // A mark set by the player (tap, drag, undo), kept in the history.
    void PlayerSetTile(engine::Vector3Int pos, TypeCheck tc);
    void EndDrag();
    // Drag painting toward screen point p: the axis is chosen by the first movement, and every cell
    // passed along it since the last frame takes the drag's mark.
    void PaintAlong(engine::Vector3 p);
    // Starts drag painting on `cell` with `mark` at once (the desktop's buttons), from screen point
    // `at`.
    void StartPaint(engine::Vector3Int cell, TypeCheck mark, engine::Vector3 at);
    int paintButton_ = -1;  // the mouse button of a desktop drag, -1 for none
    void UpdateHighlight();
    void UpdateUndoButtons();
    void WireButtons();
    // What the buttons do, shared with the back key.
    void LeaveBoard();
    void LeaveCompleted(bool next);
    void CloseHelp();
    void CloseClearQuestion();
    void CloseRate();
    // Every way out: one per visit, the board paused from the press on.
    bool BeginExit();
    void LoadScene(const std::string& name);
    // Where the menu buttons go: the level menu, or while the game has none, the level to continue.
    void ExitToMenu();
    void ShowFinishedPicture();

    BoardModel board_;
    BoardMarksFile::Extra extra_;
    float checkLeft_ = 0.0f;   // seconds the flagged cells stay up
    bool usingMouse_ = false;  // the device in use, for the help's words
    engine::Vector3 lastMouse_{};
    bool completed_ = false;
    bool leaving_ = false;
    bool started_ = false;
    float exitTime_ = 0.0f;      // since the way out was pressed
    float loadProgress_ = 0.0f;  // of the next scene's load, 0 to 1
    engine::Vector3Int lastHighlight_{-1, -1, -1};
    engine::Vector3Int lastPainted_{-1, -1, -1};  // the drag's last cell on the grid

    // The paint texture of the level being played, or null.
    engine::Texture2D* PaintTexture() const;
    bool InGrid(engine::Vector3Int pos) const;
    void CheckLine(std::vector<RowCol>& clues, int length, bool isRow, int index);
    // Shows one cell's mark from the board model (tile, record, paint pixel) without saving.
    void ShowCell(int x, int y);
    // The clue numbers of a line in ink, or red when the marks contradict it and mistakes are shown.
    void ShowLineStatus(std::vector<RowCol>& clues, BoardModel::LineStatus status);
    void UpdateCursor();
    void UpdateCheck();
    void ShowHelpWords();
    void ShowMistakesLabel();
};

}  // namespace puzzle
