// The puzzle's progress picture (GAME_<level>.png in the data folder) as the game reads it when a
// level opens, given any bytes: the level's paint is either restored or left as it was.

#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "ScratchFolder.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Texture2D.h"
#include "puzzle/SaveGameXML.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetConsoleLevel(engine::Debug::Level::Warning);
    engine::Application::SetPersistentDataPath(fuzz::ScratchFolder().string());
    fuzz::PutFile("GAME_0.png", std::string_view(reinterpret_cast<const char*>(data), size));
    // A 10 by 10 level, the size of the corpus's pictures.
    engine::Texture2D paint(10, 10);
    puzzle::SaveGameXML::LoadLvl(paint, 0);
    fuzz::Require(paint.width() == 10 && paint.height() == 10, "the level keeps its size");
    fuzz::Require(paint.pixels32().size() == 100, "the level keeps its pixels");
    return 0;
}
