#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace screens {

// The lathe game's navigation: every change of scene first asks for an interstitial advertisement, then
// loads the scene without waiting for it. "homeBt" and "restartBt" say how the last scene was left and
// go back to 0 when the next scene starts.
class myLoad : public engine::Behaviour {
    ENGINE_COMPONENT(myLoad)

public:
    static constexpr const char* kMenu = "menu";
    static constexpr const char* kGame = "Game";
    static constexpr const char* kShowCase = "showCase";

    // To the carving screen.
    void PlayBt();
    // Back to the main menu ("homeBt" := 1 first).
    void homeBt();
    // The carving screen from the start ("restartBt" := 1 first).
    void restartBt();
    // On to the showcase with the finished piece.
    void finalStep();

    void Start() override;

    // The interstitial before a change of scene; without an ad controller in the scene the request is
    // skipped with one log line.
    static void AskInterstitial();

private:
    // A carrier of a finished piece only travels to the showcase: leaving for any other scene drops it.
    static void DropCarrier();
};

}  // namespace screens
