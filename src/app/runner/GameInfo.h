#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/runner/GameOption.h"

namespace runner {

// What a game's main() tells the runner about the game.
struct GameInfo {
    std::string program;     // the executable's name, for messages and --help: "turnery"
    std::string title;       // the window title: "Turnery"
    std::string dataFolder;  // the folder under the user's data folder (organisation "Brisvane")
    std::string summary;     // one line for --help
    std::string identifier;  // the application identifier (store pages): "com.brisvane.turnery"
    // Registers every scene of the game with the SceneManager.
    std::function<void()> registerScenes;
    std::string firstScene;
    // The content folder Resources::LoadAll reads from ("puzzle": assets/puzzle/Imgs holds the levels).
    std::string resourcesFolder;
    // Called once the platform is set up and before the local store services are installed, so a game
    // can fill platform::services::LocalServices::config() (its house advertisement, rate prompt).
    std::function<void()> configureServices;
    std::vector<GameOption> options;
};

}  // namespace runner
