#include "puzzle/GameSett.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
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
#include "puzzle/PictureClues.h"
#include "puzzle/SaveGameXML.h"

namespace puzzle {

using engine::Color32;
using engine::PlayerPrefs;

namespace {
constexpr Color32 kWhite{255, 255, 255, 255};

// Colour equality on 8-bit channels: the squared differences of two byte colours are either 0 or at
// least (1/255)^2, far above the 1e-10 of the float comparison, so equal bytes is the same test.
bool AllWhite(const std::vector<Color32>& px) {
    return std::all_of(px.begin(), px.end(), [](Color32 c) { return c == kWhite; });
}
}  // namespace

void GameSett::Awake() {
    try {
        if (instance && instance.get() != this) {
            engine::Destroy(gameObject());
            return;
        }
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(e.what()) + " Stack: GameSett::Awake");
    }
    BuildLevels();
}

void GameSett::BuildLevels() {
    ItemsSp = engine::Resources::LoadAll<engine::Sprite>("Imgs");
    ItemsImg.clear();
    StartedItemsImg.clear();
    for (int lvl = 0; lvl < static_cast<int>(ItemsSp.size()); ++lvl) {
        const std::shared_ptr<engine::Sprite>& p = ItemsSp[static_cast<std::size_t>(lvl)];
        const engine::Texture2D& pic = *p->texture();
        auto paint = std::make_shared<engine::Texture2D>(pic.width(), pic.height(),
                                                         engine::TextureFormat::RGBA32, false);
        paint->filterMode = engine::FilterMode::Point;
        paint->name = "paint_" + std::to_string(lvl);
        paint->SetPixels32(
            std::vector<Color32>(static_cast<std::size_t>(pic.width()) * pic.height(), kWhite));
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
        ItemsImg.push_back(item);
        if (!item->IsNew && !item->IsEnd)
            StartedItemsImg.push_back(lvl);
    }
}

void GameSett::UpdateFlags(ItemsStarted& item) const {
    const std::vector<Color32>& paint = item.sp_mainMenu->texture()->pixels32();
    const std::vector<Color32>& pic = item.sp->texture()->pixels32();
    item.IsNew = AllWhite(paint);
    item.IsEnd = paint.size() == pic.size() && std::equal(paint.begin(), paint.end(), pic.begin());
}

void GameSett::Report(nlohmann::json& entry) const {
    entry["levels"] = ItemsImg.size();
    entry["started"] = StartedItemsImg;
    std::vector<int> finished;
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

void GameSett::EndLvl() {
    PlayerPrefs::SetInt(kEndLvl, GetEndLvl() + 1);
}

int GameSett::GetEndLvl() const {
    return PlayerPrefs::GetInt(kEndLvl, 0);
}

void GameSett::EndLvlRestart() {
    PlayerPrefs::SetInt(kEndLvl, 0);
}

std::shared_ptr<ItemsStarted> GameSett::GetSelItem() const {
    const int l = GetLevel();
    if (l < 0 || l >= static_cast<int>(ItemsImg.size())) {
        engine::Debug::LogError("GameSett - \"Level\" holds " + std::to_string(l) + ", not one of the " +
                                std::to_string(ItemsImg.size()) + " levels");
        return nullptr;
    }
    return ItemsImg[static_cast<std::size_t>(l)];
}

void GameSett::UpdMainSp(int lvl) {
    if (lvl < 0 || lvl >= static_cast<int>(ItemsImg.size())) {
        engine::Debug::LogError("GameSett - no level " + std::to_string(lvl) + " to refresh");
        return;
    }
    ItemsStarted& item = *ItemsImg[static_cast<std::size_t>(lvl)];
    engine::Texture2D& paint = *item.sp_mainMenu->texture();
    if (!SaveGameXML::LoadLvl(paint, lvl)) {
        const engine::Texture2D& pic = *item.sp->texture();
        paint.SetPixels32(std::vector<Color32>(static_cast<std::size_t>(pic.width()) * pic.height(), kWhite));
        paint.Apply();
    }
    UpdateFlags(item);
    if (item.IsNew || item.IsEnd)
        return;
    if (std::find(StartedItemsImg.begin(), StartedItemsImg.end(), lvl) == StartedItemsImg.end())
        StartedItemsImg.push_back(lvl);
}

void GameSett::RestartLevel(int i) {
    // The progress picture goes, as it always did; the marks file beside it keeps the board's history
    // with the restart as its last step, so the board can take the restart back.
    if (i >= 0 && i < static_cast<int>(ItemsImg.size())) {
        const ItemsStarted& item = *ItemsImg[static_cast<std::size_t>(i)];
        const engine::Texture2D& pic = *item.sp->texture();
        const engine::Texture2D& paint = *item.sp_mainMenu->texture();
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
            BoardMarksFile::Extra extra;
            BoardMarksFile::Load(i, board, extra);
            board.Clear();
            BoardMarksFile::Save(i, board, BoardMarksFile::Extra{});
        }
    }
    SaveGameXML::DeleteAll(i);
    UpdMainSp(i);
    auto it = std::find(StartedItemsImg.begin(), StartedItemsImg.end(), i);
    if (it != StartedItemsImg.end())
        StartedItemsImg.erase(it);
}

void GameSett::LoadingLevel(const std::string& nameLevel, std::function<void(float)> call) {
    StartCoroutine(ProgressState(nameLevel, std::move(call)));
}

engine::Coroutine GameSett::ProgressState(std::string nameLevel, std::function<void(float)> call) {
    co_await engine::WaitForSeconds{1.0f};
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(nameLevel);
    while (!op->isDone()) {
        if (call)
            call(op->progress() * 100.0f);
        co_await engine::NextFrame{};
    }
}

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
    if (RateUsOnMarket == TypeMarket::NONE)
        return;
    engine::Application::OpenURL(MarketUrl());
}

}  // namespace puzzle
