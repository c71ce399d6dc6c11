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

private:
    void BuildLevels();
    void UpdateFlags(ItemsStarted& item) const;
};

}  // namespace puzzle
