/*
 * Turns rows of characters into a texture and back, so that pictures can be written and compared
 * as text. Text runs from the top down and texture rows from the bottom up, so both directions
 * flip the rows.
 */
#include "support/PictureText.h"

namespace test_support {

std::shared_ptr<engine::Texture2D> Picture(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    // The first row sets the width; later rows are indexed up to it without a check, so none may
    // be shorter.
    const int w = h ? static_cast<int>(rows[0].size()) : 1;
    auto tex = std::make_shared<engine::Texture2D>(w, h);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            engine::Color32 c{255, 255, 255, 255};
            switch (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)]) {
                case '#':
                    c = {0, 0, 0, 255};
                    break;
                case 'n':
                    c = {1, 1, 1, 255};
                    break;
                case 't':
                    c = {0, 0, 0, 254};
                    break;
                case 'g':
                    c = {128, 128, 128, 255};
                    break;
                default:
                    break;
            }
            // With three rows, row 0 goes to y = 2 and row 2 to y = 0.
            tex->SetPixel32(x, h - 1 - r, c);
        }
    tex->Apply();
    return tex;
}

std::vector<std::string> Marks(const engine::Texture2D& tex) {
    std::vector<std::string> out;
    for (int y = tex.height() - 1; y >= 0; --y) {
        std::string row;
        // Not a full inverse of Picture: a 'g' comes back as '.'.
        for (int x = 0; x < tex.width(); ++x)
            row += tex.GetPixel(x, y) == engine::Color::black() ? '#' : '.';
        out.push_back(row);
    }
    return out;
}

}  // namespace test_support
