#pragma once

namespace puzzle {

// Where the level menu was when the player opened a level: which tab was shown and how far each
// tab's list was scrolled (its content's offset in canvas units). The level settings keep it for the
// run, so the menu comes back where it was.
struct MenuPlace {
    bool kept = false;
    bool secondTab = false;
    float scroll01 = 0.0f;
    float scroll02 = 0.0f;
};

}  // namespace puzzle
