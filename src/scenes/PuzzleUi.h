#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace puzzle {
class Game;
}

namespace scenes {

// The puzzle screen's interface: the top bar (back, level name, clear, help), the bottom bar (undo,
// redo, a hint), the help, clear-question, completion, rate and loading panels, and the message panel.
struct PuzzleUi {
    engine::Ref<engine::RectTransform> topBar, bottomBar;
    engine::Ref<engine::GameObject> panelHelp, panelQuestClear, panelOK, panelRate, panelLoading, share;
    engine::Ref<engine::Image> imageView, loadingBar;
    engine::Ref<engine::Text> levelTitle, levelSize, doneTitle, doneName, doneTime;
    engine::Ref<engine::Text> helpTap, helpDrag, helpZoom, hint, mistakesLabel;
    engine::Ref<engine::Button> back, clean, questNo, questYes, rateNo, rateYes, showHelp, backHelp, backMenu,
        next, undo, redo, check, mistakes;

    // Builds the canvas, its event system and the message panel in the active scene.
    static PuzzleUi Build();
    // Hands the panels, buttons and texts to the screen.
    void WireTo(puzzle::Game& game) const;
};

}  // namespace scenes
