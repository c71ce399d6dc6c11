#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "puzzle/ItemsStarted.h"
#include "puzzle/LevelPacks.h"
#include "puzzle/MenuPlace.h"
#include "puzzle/TypeMarket.h"

namespace puzzle {

// The puzzle game's settings object, kept for the whole run: the level list with each level's paint
// texture and flags, the levels in progress, the puzzle's preference keys, the store link and the
// loading of the next scene. The first one created stays; any later one removes itself.
class GameSett : public engine::Behaviour {
    ENGINE_COMPONENT(GameSett)

public:
    static inline engine::Ref<GameSett> instance;
    static GameSett* getInstance() { return instance.get(); }

    // The store the rate link opens; a scene may choose another.
    TypeMarket RateUsOnMarket = TypeMarket::AMAZON;
    // The App Store's web host used in the iOS link.
    std::string iosStoreHost = "apps.apple.com";
    // Shown by the level menu for levels that are not started.
    std::shared_ptr<engine::Sprite> DefSprite;

    std::vector<std::shared_ptr<engine::Sprite>> ItemsSp;  // the level pictures, by level index
    std::vector<std::shared_ptr<ItemsStarted>> ItemsImg;   // one entry per level, in level order
    std::vector<std::int32_t> StartedItemsImg;             // levels in progress, in the order found
    MenuPlace menuPlace;                                   // where the level menu was left
    // How many levels are finished.
    int SolvedCount() const;
    // The packs after the shipped levels, with the index of each one's first level.
    std::vector<LevelPacks::Pack> packs;
    // How many levels the shipped folder "Imgs" has (the packs' levels follow them).
    int shippedCount = 0;

    // The endless puzzle: its own progress slot far beyond any level list, its picture in the data
    // folder (kEndlessFile) so it is continued after a restart. Null until one was made.
    static constexpr int kEndlessLevel = 100000;
    static constexpr const char* kEndlessFile = "endless.png";
    std::shared_ptr<ItemsStarted> endless;
    // Makes a fresh endless puzzle from the next seed (kEndlessSeed: 0, 1, 2, ... in turn) and keeps
    // the asked difficulty as the next choice; false when it cannot be stored.
    bool NewEndless(int width, int height, int difficulty);
    // Another one of the same size and the same asked difficulty (the completion panel's Next).
    bool NextEndless();

    // The level of index lvl (a listed one or the endless puzzle), or null.
    std::shared_ptr<ItemsStarted> Item(int lvl) const;
    bool HasLevel(int lvl) const { return Item(lvl) != nullptr; }

    void Awake() override;
    // For scene dumps: the number of levels and the started and finished ones.
    void Report(nlohmann::json& entry) const override;

    int GetLevel() const;
    void SetLevel(int l);
    bool HasFirstStart() const;
    void SetFirstStart();
    void EndLvl();
    int GetEndLvl() const;
    void EndLvlRestart();

    // The level of "Level", or null (with an error line) when it holds no level of the list.
    std::shared_ptr<ItemsStarted> GetSelItem() const;

    // Reloads level `lvl`'s paint texture from its progress file and recomputes its flags.
    void UpdMainSp(int lvl);
    // Erases level `i`'s progress: the file goes, the texture turns white.
    void RestartLevel(int i);

    // Waits 1 second, then loads the scene asynchronously, passing the progress in percent (0 to 100)
    // to `call` once per frame until the load is done.
    void LoadingLevel(const std::string& nameLevel, std::function<void(float)> call);
    engine::Coroutine ProgressState(std::string nameLevel, std::function<void(float)> call);

    bool HasOpenOnMarket() const { return RateUsOnMarket != TypeMarket::NONE; }
    void openOnMarket() const;
    // The link openOnMarket opens ("" for NONE).
    std::string MarketUrl() const;

    // Preference keys.
    static constexpr const char* kLevel = "Level";
    static constexpr const char* kFirstStart = "FirstStart";
    static constexpr const char* kEndLvl = "EndLvl";
    // The endless puzzle's size and measured mark (the picture itself is kEndlessFile); also the
    // choices the endless panel starts from.
    static constexpr const char* kEndlessWidth = "endlessWidth";
    static constexpr const char* kEndlessHeight = "endlessHeight";
    static constexpr const char* kEndlessDifficulty = "endlessDifficulty";
    static constexpr const char* kEndlessSeed = "endlessSeed";

private:
    void BuildLevels();
    void LoadEndless();
    std::shared_ptr<ItemsStarted> MakeItem(int lvl, std::shared_ptr<engine::Sprite> picture) const;
    void UpdateFlags(ItemsStarted& item) const;
};

}  // namespace puzzle
