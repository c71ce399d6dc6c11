#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Tile.h"
#include "puzzle/TypeCheck.h"

namespace puzzle {

class Game;

// The puzzle board's graphics, drawn in code: the frame tiles (rounded cells with darker lines along
// the edges of the 5-by-5 blocks), the three mark tiles, the clue numbers and their check mark. Every
// picture is kTilePixels square and one board unit wide; each is made once and shared.
class PuzzleArt {
public:
    static constexpr int kTilePixels = 64;

    // The frame tile of a cell by the edges of its block that the cell lies on.
    static std::shared_ptr<engine::Tile> FrameTile(bool left, bool right, bool top, bool bottom);
    // None: empty (the frame shows through); Question: a cross; Yes: a filled square.
    static std::shared_ptr<engine::Tile> MarkTile(TypeCheck mark);
    // A number (or any text of digits) drawn centred in one cell; other characters are left blank.
    static std::shared_ptr<engine::Sprite> TextSprite(const std::string& text);
    // The tint of a clue number: ink, or red for a line whose marks cannot fit its clues.
    static engine::Color NumberInk(bool wrong);
    // A filled cell flagged as wrong by the Check button.
    static std::shared_ptr<engine::Tile> WrongTile();
    // The key cursor's frame around one cell.
    static std::shared_ptr<engine::Sprite> CursorSprite();
    // Laid over a clue number that is checked off: fades the number and adds a tick.
    static std::shared_ptr<engine::Sprite> CheckSprite();

    // The clue-number template: an object whose origin is its cell's lower-left corner, with a child
    // "ImgOK" carrying the check mark (its first sprite renderer, hidden at first) and a child "num"
    // carrying the number (a NumberText and its sprite renderer), both centred in the cell.
    static std::shared_ptr<engine::GameObject> MakeClueNumberTemplate();

    // Gives the screen its sixteen frame tiles, its three mark tiles and the clue-number template, and
    // puts the tile maps it is wired to in drawing order (marks over the frame).
    static void AssignTo(Game& game);

    // Drawing order of the board's layers (higher on top).
    static constexpr int kFrameOrder = 0;
    static constexpr int kHighlightOrder = 1;  // the row and column being painted
    static constexpr int kMarkOrder = 2;
    static constexpr int kCheckFillOrder = 3;  // wrong fills flagged by Check
    static constexpr int kCursorOrder = 4;
    // The clue areas, over the grid when pinned: a sheet under them, their frame, the lit row or
    // column, the numbers, the check marks; then the corner that covers where the two pinned areas
    // meet.
    static constexpr int kClueSheetOrder = 5;
    static constexpr int kClueFrameOrder = 6;
    static constexpr int kClueHighlightOrder = 7;
    static constexpr int kNumberOrder = 8;
    static constexpr int kCheckOrder = 9;
    static constexpr int kCornerOrder = 10;
};

}  // namespace puzzle
