#include "scenes/PuzzleScene.h"

#include <string>

#include "audio/SoundListFile.h"
#include "audio/SoundManagerv2.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Tilemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "puzzle/CluePin.h"
#include "puzzle/Game.h"
#include "puzzle/GameSett.h"
#include "puzzle/Msg.h"
#include "puzzle/MyRay.h"
#include "puzzle/PinchZoom.h"
#include "puzzle/PuzzleArt.h"
#include "scenes/BoardView.h"
#include "scenes/PressSound.h"
#include "scenes/PuzzleUi.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::UIFactory;
using engine::Vector2;

namespace {

constexpr Color kBoardCard{0.925f, 0.902f, 0.859f, 1.0f};
constexpr Color kHighlight{0.98f, 0.62f, 0.2f, 0.26f};

// A sprite one board unit square, for flat rectangles in the world (scaled by their transform).
std::shared_ptr<engine::Sprite> UnitSprite() {
    auto tex = std::make_shared<engine::Texture2D>(1, 1);
    tex->SetPixel32(0, 0, {255, 255, 255, 255});
    tex->Apply();
    return engine::Sprite::Create(tex, 1.0f);
}

GameObject* Flat(const char* name, engine::Transform* parent, Color color, int order) {
    GameObject* g = GameObject::Create(name, parent);
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->sprite = UnitSprite();
    sr->color = color;
    sr->sortingOrder = order;
    return g;
}

}  // namespace

void PuzzleScene::Register() {
    engine::SceneManager::Register(kName, [] { Build(); });
}

void PuzzleScene::Build() {
    // The level settings and the sound list, unless an earlier screen made them; both outlive the scene.
    if (!puzzle::GameSett::getInstance())
        GameObject::Create("GameSett")->AddComponent<puzzle::GameSett>();
    if (!audio::SoundManagerv2::Instance)
        audio::SoundListFile::CreateRegistry();

    // The interface first, so the board's view knows where the bars are when it starts.
    PuzzleUi ui = PuzzleUi::Build();

    // The whole window in the board's colour, under the board's view and the bars (a camera that sees
    // nothing: its far plane ends before the board).
    GameObject* backObj = GameObject::Create("Backdrop Camera");
    backObj->transform()->localPosition = {0.0f, 0.0f, -50.0f};
    auto* back = backObj->AddComponent<engine::Camera>();
    back->depth = -1.0f;
    back->orthographic = true;
    back->nearClipPlane = 0.01f;
    back->farClipPlane = 0.02f;
    back->clearFlags = engine::Camera::ClearFlags::SolidColor;
    back->backgroundColor = kBoardCard;

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->localPosition = {0.0f, 0.0f, -10.0f};
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 10.0f;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 100.0f;
    cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam->backgroundColor = kBoardCard;  // the sheet goes on past the card when panned to an edge
    auto* view = camObj->AddComponent<BoardView>();
    view->topBar = ui.topBar;
    view->bottomBar = ui.bottomBar;

    // The board: the object the pan moves, at the world origin, with the frame, marks and numbers.
    GameObject* board = GameObject::Create("Board");
    GameObject* screen = GameObject::Create("Game");
    auto* game = screen->AddComponent<puzzle::Game>();
    // The board's card is the sheet's own colour, which the camera clears to: it is the place the screen
    // sizes to the board, with nothing to draw (a flat rectangle there would repaint every pixel of the
    // board in the colour it already has).
    game->FonTransform = GameObject::Create("Fon", board->transform());
    auto map = [&](const char* name) {
        return GameObject::Create(name, board->transform())->AddComponent<engine::Tilemap>();
    };
    game->TilemapBack = map("TilemapBack");
    game->TilemapBack_Cols = map("TilemapBack_Cols");
    game->TilemapBack_Rows = map("TilemapBack_Rows");
    game->tilemap = map("Marks");
    game->tilemapCheck = map("Flagged");
    game->ColsObj = GameObject::Create("ColsObj", board->transform())->transform();
    game->RowsObj = GameObject::Create("RowsObj", board->transform())->transform();
    puzzle::PuzzleArt::AssignTo(*game);
    game->HighlightRow =
        Flat("HighlightRow", board->transform(), kHighlight, puzzle::PuzzleArt::kHighlightOrder);
    game->HighlightCol =
        Flat("HighlightCol", board->transform(), kHighlight, puzzle::PuzzleArt::kHighlightOrder);
    game->HighlightRow->SetActive(false);
    game->HighlightCol->SetActive(false);
    GameObject* cursor = GameObject::Create("Cursor", board->transform());
    auto* cursorArt = cursor->AddComponent<engine::SpriteRenderer>();
    cursorArt->sprite = puzzle::PuzzleArt::CursorSprite();
    cursorArt->sortingOrder = puzzle::PuzzleArt::kCursorOrder;
    cursor->SetActive(false);
    game->CursorObj = cursor;
    ui.WireTo(*game);
    game->playSound = [](const std::string& name) {
        if (audio::SoundManagerv2* sounds = audio::SoundManagerv2::Instance.get())
            sounds->playClip(name);
    };

    // Zoom and pan after the screen, so they see this frame's pause.
    GameObject* zoomObj = GameObject::Create("PinchZoom");
    auto* zoom = zoomObj->AddComponent<puzzle::PinchZoom>();
    zoom->scrollPanel = board;
    zoom->maxScale = kMaxScale;
    zoom->minScale = kMinScale;
    GameObject::Create("MyRay")->AddComponent<puzzle::MyRay>();
    // The clues stay in view at the zoom and pan the frame ends with.
    auto* pin = GameObject::Create("CluePin")->AddComponent<puzzle::CluePin>();
    pin->game = game;
    game->cluePin = pin;
}

}  // namespace scenes
