/*
 * Builds a puzzle game without its screen running, so that tests can load a picture and read the
 * resulting tiles as short text codes. The constructor creates the tilemaps, assigns the art and
 * records a code for each tile; Load or Open then supplies a level and computes the field. Code
 * and Codes translate tiles back through that record, which is why the art has to be assigned
 * before it is filled.
 */
#include "BoardFixture.h"

#include "engine/Sprite.h"
#include "puzzle/PuzzleArt.h"

namespace puzzle_test {

Board::Board() {
    root = engine::GameObject::Create("Board");
    // The model and marking on their own: the screen's object stays inactive, so its life (level
    // settings, panels, input) never starts.
    auto* screen = engine::GameObject::Create("Game");
    // Deactivated before the component is added, so that Game never sits on an active object.
    screen->SetActive(false);
    game = screen->AddComponent<puzzle::Game>();
    auto map = [&](const char* name) {
        return engine::GameObject::Create(name, root->transform())->AddComponent<engine::Tilemap>();
    };
    game->TilemapBack = map("TilemapBack");
    game->tilemap = map("Marks");
    game->TilemapBack_Cols = map("TilemapBack_Cols");
    game->TilemapBack_Rows = map("TilemapBack_Rows");
    game->ColsObj = engine::GameObject::Create("ColsObj", root->transform())->transform();
    game->RowsObj = engine::GameObject::Create("RowsObj", root->transform())->transform();
    puzzle::PuzzleArt::AssignTo(*game);

    // Copies the tile pointers as they are now, so it must follow AssignTo.
    const std::pair<std::shared_ptr<engine::Tile>, const char*> named[] = {
        {game->tile_back_TL, "TL"},
        {game->tile_back_TC, "TC"},
        {game->tile_back_TR, "TR"},
        {game->tile_back_CL, "CL"},
        {game->tile_back_CC, "CC"},
        {game->tile_back_CR, "CR"},
        {game->tile_back_BL, "BL"},
        {game->tile_back_BC, "BC"},
        {game->tile_back_BR, "BR"},
        {game->tile_back_ONE_LR_T, "ONE_LR_T"},
        {game->tile_back_ONE_LR_C, "ONE_LR_C"},
        {game->tile_back_ONE_LR_B, "ONE_LR_B"},
        {game->tile_back_ONE_TB_L, "ONE_TB_L"},
        {game->tile_back_ONE_TB_C, "ONE_TB_C"},
        {game->tile_back_ONE_TB_R, "ONE_TB_R"},
        {game->tile_back_ONE_CC, "ONE_CC"},
        {game->tile_none, "none"},
        {game->tile_question, "question"},
        {game->tile_yes, "yes"},
    };
    // Keyed by the tile's address, not its look; if two slots shared one tile, the later code
    // would win.
    for (const auto& [tile, code] : named)
        codes_[tile.get()] = code;
}

// Without p, a white paint of the picture's size is used. Unlike Open, this computes the field but
// does not call ResetField.
void Board::Load(std::shared_ptr<engine::Texture2D> picture, std::shared_ptr<engine::Texture2D> p, int lvl) {
    paint = p ? std::move(p) : White(picture->width(), picture->height());
    auto item = std::make_shared<puzzle::ItemsStarted>();
    item->lvl = lvl;
    item->sp = engine::Sprite::Create(picture, 1.0f);
    item->sp_mainMenu = engine::Sprite::Create(paint, 1.0f);
    game->itSt = item;
    game->field = game->GetField(*picture, *paint);
}

void Board::Open(std::shared_ptr<puzzle::ItemsStarted> item) {
    // Read before item is moved from, since the pointer is empty afterwards; the lines below go
    // through game->itSt for the same reason.
    paint = item->sp_mainMenu->texture();
    game->itSt = std::move(item);
    game->field = game->GetField(*game->itSt->sp->texture(), *paint);
    game->ResetField();
}

// No tile gives an empty string, a tile outside the record gives "?".
std::string Board::Code(const std::shared_ptr<engine::Tile>& t) const {
    if (!t)
        return "";
    auto it = codes_.find(t.get());
    return it == codes_.end() ? "?" : it->second;
}

std::vector<std::vector<std::string>> Board::Codes(const engine::Tilemap& tm, int x0, int x1, int y0,
                                                   int y1) const {
    std::vector<std::vector<std::string>> out;
    // Ranges exclude x1 and y1, and rows run from the highest y down: with y0 = 0 and y1 = 2,
    // out[0] is y = 1 and out[1] is y = 0.
    for (int y = y1 - 1; y >= y0; --y) {
        std::vector<std::string> row;
        for (int x = x0; x < x1; ++x) {
            std::string c = Code(tm.GetTile({x, y, 0}));
            row.push_back(c.empty() ? "-" : c);
        }
        out.push_back(row);
    }
    return out;
}

}  // namespace puzzle_test
