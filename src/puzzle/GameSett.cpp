/*
 * Holds the levels and their progress for the whole run, surviving scene changes. Awake builds an
 * item per level, pairing its picture with a paint texture that carries the saved marks; comparing
 * the two gives the new and finished flags. The chosen level and the counters live in PlayerPrefs,
 * while progress is read and deleted through the save helpers. Whoever changes saved progress must
 * call UpdMainSp afterwards so that texture, flags and started list follow. It also makes endless
 * puzzles, loads scenes with progress reports and opens the store page.
 */
#include "puzzle/GameSett.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include <filesystem>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NextFrame.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Texture2D.h"
#include "engine/WaitForSeconds.h"
#include "puzzle/BoardMarksFile.h"
#include "puzzle/BoardModel.h"
#include "puzzle/EndlessMaker.h"
#include "puzzle/LevelDifficulty.h"
#include "puzzle/PictureClues.h"
#include "puzzle/SaveGameXML.h"

namespace puzzle {

using engine::Color32;
using engine::PlayerPrefs;

namespace {
// White stands for an unmarked cell: blank paint textures are filled with it, and AllWhite
// recognises an untouched level by it.
constexpr Color32 kWhite{255, 255, 255, 255};

// Colour equality on 8-bit channels: the squared differences of two byte colours are either 0 or at
// least (1/255)^2, far above the 1e-10 of the float comparison, so equal bytes is the same test.
bool AllWhite(const std::vector<Color32>& px) {
    return std::all_of(px.begin(), px.end(), [](Color32 c) { return c == kWhite; });
}
}  // namespace

void GameSett::Awake() {
    try {
        // A later scene may bring its own GameSett. It removes itself here and returns before
        // BuildLevels, so the first one keeps its items.
        if (instance && instance.get() != this) {
            engine::Destroy(gameObject());
            return;
        }
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(e.what()) + " Stack: GameSett::Awake");
    }
    // Outside the try block, so the levels are built even when an error was caught and logged
    // above.
    BuildLevels();
}

// The sprite and its texture must exist, as they are used without a test. The paint starts white
// at the picture's size and saved progress is loaded over it; UpdateFlags comes last because it
// compares the two finished textures.
std::shared_ptr<ItemsStarted> GameSett::MakeItem(int lvl, std::shared_ptr<engine::Sprite> p) const {
    const engine::Texture2D& pic = *p->texture();
    auto paint =
        std::make_shared<engine::Texture2D>(pic.width(), pic.height(), engine::TextureFormat::RGBA32, false);
    paint->filterMode = engine::FilterMode::Point;
    paint->name = "paint_" + std::to_string(lvl);
    paint->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(pic.width()) * pic.height(), kWhite));
    paint->Apply();
    SaveGameXML::LoadLvl(*paint, lvl);

    auto item = std::make_shared<ItemsStarted>();
    item->lvl = lvl;
    item->sp = p;
    item->sp_mainMenu = engine::Sprite::Create(
        paint,
        engine::Rect(0.0f, 0.0f, static_cast<float>(paint->width()), static_cast<float>(paint->height())),
        engine::Vector2(0.5f, 0.5f), p->pixelsPerUnit());
    UpdateFlags(*item);
    return item;
}

// A level's number is its index in ItemsSp, marks, hidden and ItemsImg alike, so the lists must
// grow in step. With 20 shipped levels the first pack level is number 20. Dropping an unreadable
// picture would shift the numbers of the levels after it, and with them their saved progress.
void GameSett::BuildLevels() {
    ItemsSp = engine::Resources::LoadAll<engine::Sprite>("Imgs");
    shippedCount = static_cast<int>(ItemsSp.size());
    std::vector<int> marks = LevelPacks::Difficulties("Imgs", ItemsSp);
    // The packs follow the shipped levels; a pack picture that cannot be read keeps its place with a
    // blank stand-in and no tile.
    std::vector<LevelPacks::Level> packLevels;
    packs = LevelPacks::Load(shippedCount, packLevels);
    std::vector<bool> hidden(ItemsSp.size(), false);
    for (LevelPacks::Level& l : packLevels) {
        hidden.push_back(!l.sprite);
        marks.push_back(l.difficulty);
        if (!l.sprite) {
            // MakeItem needs a texture to read, so even a level without a picture gets one pixel.
            auto blank = std::make_shared<engine::Texture2D>(1, 1);
            blank->SetPixel32(0, 0, kWhite);
            blank->Apply();
            l.sprite = engine::Sprite::Create(std::move(blank));
        }
        ItemsSp.push_back(l.sprite);
    }
    ItemsImg.clear();
    StartedItemsImg.clear();
    for (int lvl = 0; lvl < static_cast<int>(ItemsSp.size()); ++lvl) {
        auto item = MakeItem(lvl, ItemsSp[static_cast<std::size_t>(lvl)]);
        item->difficulty = marks[static_cast<std::size_t>(lvl)];
        item->hidden = hidden[static_cast<std::size_t>(lvl)];
        ItemsImg.push_back(item);
        // The started list holds levels with some marks that are not yet finished, leaving out the
        // hidden ones.
        if (!item->IsNew && !item->IsEnd && !item->hidden)
            StartedItemsImg.push_back(lvl);
    }
    LoadEndless();
}

void GameSett::LoadEndless() {
    endless.reset();
    const std::string file = engine::Application::persistentDataPath() + "/" + kEndlessFile;
    // With an error code the file test reports trouble through ec instead of throwing.
    std::error_code ec;
    // No file simply means that no endless puzzle was made yet; endless stays null and nothing is
    // logged.
    if (!std::filesystem::exists(file, ec))
        return;
    auto tex = engine::Texture2D::LoadPNGFile(file, 64);
    // Accepts 1 to 25 cells per side; a file that cannot be read or has another size is logged and
    // leaves endless null.
    if (!tex || tex->width() < 1 || tex->height() < 1 || tex->width() > 25 || tex->height() > 25) {
        engine::Debug::LogError("GameSett - " + file + " is no endless puzzle; a new one is made when asked");
        return;
    }
    auto picture = engine::Sprite::Create(std::move(tex));
    endless = MakeItem(kEndlessLevel, picture);
    // The file holds just the picture, so the difficulty is measured again after loading;
    // NewEndless gets it from the maker.
    endless->difficulty = LevelDifficulty::Of(PictureClues::FromTexture(*picture->texture())).mark;
}

// Makes another puzzle of the current size at the difficulty last asked for, or 3 if none was
// stored. Returns false when there is no endless puzzle to follow. The sizes are passed by value,
// so replacing endless during the call does not disturb them.
bool GameSett::NextEndless() {
    if (!endless)
        return false;
    const engine::Texture2D& pic = *endless->sp->texture();
    return NewEndless(pic.width(), pic.height(),
                      static_cast<int>(PlayerPrefs::GetInt(kEndlessDifficulty, 3)));
}

bool GameSett::NewEndless(int width, int height, int difficulty) {
    // A negative stored seed is taken as 0. The next seed is stored before the puzzle is made, so
    // even a failed write does not repeat the same one, and the largest int wraps to 0 instead of
    // overflowing.
    const int seed = std::max(0, static_cast<int>(PlayerPrefs::GetInt(kEndlessSeed, 0)));
    PlayerPrefs::SetInt(kEndlessSeed, seed == 0x7fffffff ? 0 : seed + 1);
    const EndlessMaker::Result made =
        EndlessMaker::Make(width, height, difficulty, static_cast<std::uint64_t>(seed));
    auto tex = std::make_shared<engine::Texture2D>(made.width, made.height);
    for (int y = 0; y < made.height; ++y)
        for (int x = 0; x < made.width; ++x)
            tex->SetPixel32(
                x, y,
                made.cells[static_cast<std::size_t>(x + y * made.width)] ? Color32{0, 0, 0, 255} : kWhite);
    tex->Apply();
    std::string error;
    const std::string file = engine::Application::persistentDataPath() + "/" + kEndlessFile;
    // The file is written before anything old is removed: if writing fails, the previous puzzle,
    // its marks and the stored settings stay as they were.
    if (!engine::AtomicFile::Write(file, tex->EncodeToPNG(), &error)) {
        engine::Debug::LogError("Save - " + error);
        return false;
    }
    // The old puzzle's marks belong to another picture.
    SaveGameXML::DeleteAll(kEndlessLevel);
    PlayerPrefs::SetInt(kEndlessWidth, made.width);
    PlayerPrefs::SetInt(kEndlessHeight, made.height);
    // The asked difficulty stays the next choice even when the puzzle measures another mark.
    PlayerPrefs::SetInt(kEndlessDifficulty, std::clamp(difficulty, 1, 5));
    // Must follow DeleteAll, because MakeItem loads whatever progress is saved for this slot and
    // would put the old marks on the new picture.
    endless = MakeItem(kEndlessLevel, engine::Sprite::Create(std::move(tex)));
    endless->difficulty = made.difficulty;
    return true;
}

// The endless puzzle is kept apart from the list, so its number is tested before the range check.
// The result is null for a number outside the list and when no endless puzzle exists; callers must
// test it.
std::shared_ptr<ItemsStarted> GameSett::Item(int lvl) const {
    if (lvl == kEndlessLevel)
        return endless;
    if (lvl < 0 || lvl >= static_cast<int>(ItemsImg.size()))
        return nullptr;
    return ItemsImg[static_cast<std::size_t>(lvl)];
}

void GameSett::UpdateFlags(ItemsStarted& item) const {
    const std::vector<Color32>& paint = item.sp_mainMenu->texture()->pixels32();
    const std::vector<Color32>& pic = item.sp->texture()->pixels32();
    item.IsNew = AllWhite(paint);
    // Finished means equal in size and in each pixel, so one missing or extra cell keeps it false.
    // The size test comes first because std::equal reads as many pixels from pic as paint has.
    item.IsEnd = paint.size() == pic.size() && std::equal(paint.begin(), paint.end(), pic.begin());
}

void GameSett::Report(nlohmann::json& entry) const {
    entry["levels"] = ItemsImg.size();
    entry["started"] = StartedItemsImg;
    std::vector<int> finished;
    // Covers the numbered levels; the endless puzzle is not in this list.
    for (const auto& item : ItemsImg)
        if (item->IsEnd)
            finished.push_back(item->lvl);
    entry["finished"] = finished;
    entry["RateUsOnMarket"] = static_cast<int>(RateUsOnMarket);
}

int GameSett::SolvedCount() const {
    return static_cast<int>(std::count_if(ItemsImg.begin(), ItemsImg.end(),
                                          [](const auto& item) { return item && item->IsEnd; }));
}

int GameSett::GetLevel() const {
    // -1 means that no level was ever chosen, which Game::Awake treats as normal and not as an
    // error.
    return PlayerPrefs::GetInt(kLevel, -1);
}

void GameSett::SetLevel(int l) {
    PlayerPrefs::SetInt(kLevel, l);
}

bool GameSett::HasFirstStart() const {
    return PlayerPrefs::HasKey(kFirstStart) && PlayerPrefs::GetInt(kFirstStart) != 0;
}

void GameSett::SetFirstStart() {
    PlayerPrefs::SetInt(kFirstStart, 1);
}

// Counts finished puzzles since the last EndLvlRestart; Game::TheEnd reads the count to decide
// when to ask for a rating.
void GameSett::EndLvl() {
    PlayerPrefs::SetInt(kEndLvl, GetEndLvl() + 1);
}

int GameSett::GetEndLvl() const {
    return PlayerPrefs::GetInt(kEndLvl, 0);
}

void GameSett::EndLvlRestart() {
    PlayerPrefs::SetInt(kEndLvl, 0);
}

// Null when the stored number is not a level, so the caller has to test the result.
std::shared_ptr<ItemsStarted> GameSett::GetSelItem() const {
    const int l = GetLevel();
    if (!HasLevel(l)) {
        engine::Debug::LogError("GameSett - \"Level\" holds " + std::to_string(l) + ", not one of the " +
                                std::to_string(ItemsImg.size()) + " levels");
        return nullptr;
    }
    return Item(l);
}

void GameSett::UpdMainSp(int lvl) {
    const std::shared_ptr<ItemsStarted> found = Item(lvl);
    if (!found) {
        engine::Debug::LogError("GameSett - no level " + std::to_string(lvl) + " to refresh");
        return;
    }
    ItemsStarted& item = *found;
    // The existing texture is refilled in place, so the item keeps its sprite and whoever shows
    // it.
    engine::Texture2D& paint = *item.sp_mainMenu->texture();
    // With no saved progress the texture would still show the old marks, so it is painted white
    // again.
    if (!SaveGameXML::LoadLvl(paint, lvl)) {
        const engine::Texture2D& pic = *item.sp->texture();
        paint.SetPixels32(std::vector<Color32>(static_cast<std::size_t>(pic.width()) * pic.height(), kWhite));
        paint.Apply();
    }
    // The tests below and LeaveBoard read these flags, so they are worked out again once the paint
    // is final.
    UpdateFlags(item);
    if (item.IsNew || item.IsEnd || lvl == kEndlessLevel)
        return;
    if (std::find(StartedItemsImg.begin(), StartedItemsImg.end(), lvl) == StartedItemsImg.end())
        StartedItemsImg.push_back(lvl);
}

void GameSett::RestartLevel(int i) {
    // The progress picture and its marks file go, as a restart always did; then the marks file is
    // written anew with the board's history and the restart as its last step, so the board can take
    // the restart back.
    std::optional<BoardModel> cleared;
    if (const std::shared_ptr<ItemsStarted> item = Item(i)) {
        const engine::Texture2D& pic = *item->sp->texture();
        const engine::Texture2D& paint = *item->sp_mainMenu->texture();
        // The marks are indexed with the picture's width, so a paint texture of another size
        // cannot be read into the board. The restart then goes ahead without a step to take back.
        if (paint.width() == pic.width() && paint.height() == pic.height()) {
            std::vector<bool> cells;
            for (const engine::Color& c : pic.GetPixels())
                cells.push_back(PictureClues::IsFilled(c));
            BoardModel board(pic.width(), pic.height(), std::move(cells));
            const std::vector<engine::Color> marks = paint.GetPixels();
            for (int y = 0; y < pic.height(); ++y)
                for (int x = 0; x < pic.width(); ++x)
                    if (PictureClues::IsFilled(marks[static_cast<std::size_t>(x + y * pic.width())]))
                        board.Set({x, y}, TypeCheck::Yes);
            // Loaded after the fills are set, so the model already matches the progress picture
            // when the marks file is read into it.
            BoardMarksFile::Extra extra;
            BoardMarksFile::Load(i, board, extra);
            // An empty step means that the board had no marks; then no new marks file is written.
            if (!board.Clear().empty())
                cleared = std::move(board);
        }
    }
    // The board above had to be read before this deletes its sources, and the new marks file has
    // to be written after it or it would be deleted too. The fresh Extra drops the time played so
    // far.
    SaveGameXML::DeleteAll(i);
    if (cleared)
        BoardMarksFile::Save(i, *cleared, BoardMarksFile::Extra{});
    UpdMainSp(i);
    // Erased after UpdMainSp, which could otherwise put the level back on the list.
    auto it = std::find(StartedItemsImg.begin(), StartedItemsImg.end(), i);
    if (it != StartedItemsImg.end())
        StartedItemsImg.erase(it);
}

void GameSett::LoadingLevel(const std::string& nameLevel, std::function<void(float)> call) {
    StartCoroutine(ProgressState(nameLevel, std::move(call)));
}

// The strings and the callback are taken by value because the coroutine goes on after its caller
// has returned, when references to the caller's variables would dangle.
engine::Coroutine GameSett::ProgressState(std::string nameLevel, std::function<void(float)> call) {
    // Game's kExitWait has the same length, so that its loading bar fills during this wait; change
    // the two together.
    co_await engine::WaitForSeconds{1.0f};
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(nameLevel);
    // Reports once per frame on a scale of 0 to 100, so 0.45 arrives as 45. There is no call after
    // the operation is done, so a caller must not wait for a final 100.
    while (!op->isDone()) {
        if (call)
            call(op->progress() * 100.0f);
        co_await engine::NextFrame{};
    }
}

// Builds the address from the application's identifier in the form the chosen store expects. NONE
// and values outside the list give an empty string.
std::string GameSett::MarketUrl() const {
    const std::string& id = engine::Application::identifier();
    switch (RateUsOnMarket) {
        case TypeMarket::GOOGLE:
            return "market://details?id=" + id;
        case TypeMarket::AMAZON:
            return "amzn://apps/android?p=" + id;
        case TypeMarket::IOS:
            return "itms-apps://" + iosStoreHost + "/app/id" + id;
        case TypeMarket::NONE:
        default:
            return {};
    }
}

void GameSett::openOnMarket() const {
    // Without a store MarketUrl is empty, so nothing is opened.
    if (RateUsOnMarket == TypeMarket::NONE)
        return;
    engine::Application::OpenURL(MarketUrl());
}

}  // namespace puzzle
