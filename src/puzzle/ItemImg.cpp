/*
 * Makes one level tile from a template and fills it from the level's entry in the settings. Create
 * sets the level and picture on the clone, Awake finds the image and hooks up the button, and
 * Start, which needs both values set, writes the picture, labels and marks. A press hands the
 * level index to the menu, so the tile itself loads nothing.
 */
#include "puzzle/ItemImg.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Debug.h"
#include "engine/Texture2D.h"
#include "puzzle/GameSett.h"
#include "puzzle/Menu.h"

namespace puzzle {

ItemImg* ItemImg::Create(const engine::GameObject& tpl, engine::Transform* parent, int lvl,
                         std::shared_ptr<engine::Sprite> sp) {
    engine::GameObject* go = engine::Instantiate(tpl, parent);
    if (!go)
        return nullptr;
    go->set_name(go->name() + std::to_string(lvl));
    ItemImg* tile = go->GetComponent<ItemImg>();
    if (!tile) {
        engine::Debug::LogError("ItemImg - the tile template \"" + tpl.name() + "\" has no ItemImg");
        return nullptr;
    }
    // Both must be set before Start runs, since Start copies the sprite to the image and looks the
    // level up by value.
    tile->value = lvl;
    tile->sprite = std::move(sp);
    return tile;
}

void ItemImg::Awake() {
    // The picture is the tile's second image (its own first, then its children's in order); a template
    // with a single image shows the picture on that one.
    std::vector<engine::Image*> images = gameObject()->GetComponentsInChildren<engine::Image>(true);
    if (images.size() >= 2)
        image = images[1];
    else if (images.size() == 1)
        image = images[0];
    else
        engine::Debug::LogError("ItemImg - tile \"" + gameObject()->name() + "\" has no image to show");

    button = GetComponent<engine::Button>();
    if (engine::Button* b = button.get()) {
        // Cleared first so that a press runs just the listener added below.
        b->onClick.RemoveAllListeners();
        // The level is read when pressed: the list sets it after the tile is made.
        engine::Ref<ItemImg> self(this);
        // The listener holds a Ref instead of a bare pointer and checks it at the press, so
        // without a tile or a menu the press does nothing.
        b->onClick.AddListener([self] {
            ItemImg* tile = self.get();
            Menu* menu = Menu::getInstance();
            if (tile && menu)
                menu->LoadGameQuestion(tile->value);
        });
    } else {
        engine::Debug::LogError("ItemImg - tile \"" + gameObject()->name() + "\" has no button");
    }
}

void ItemImg::Start() {
    if (engine::Image* img = image.get())
        img->sprite = sprite;

    // An index outside the level list keeps the picture set above but leaves the labels and marks
    // as the template has them.
    GameSett* sett = GameSett::getInstance();
    if (!sett || value < 0 || value >= static_cast<int>(sett->ItemsImg.size()))
        return;
    const ItemsStarted& item = *sett->ItemsImg[static_cast<std::size_t>(value)];
    // Indices count from 0 and labels from 1, so level 0 reads "1".
    if (engine::Text* t = numberLabel.get())
        t->text = std::to_string(value + 1);
    if (engine::Text* t = sizeLabel.get(); t && item.sp && item.sp->texture())
        t->text =
            std::to_string(item.sp->texture()->width()) + "x" + std::to_string(item.sp->texture()->height());
    if (engine::GameObject* mark = doneMark.get())
        mark->SetActive(item.IsEnd);
    // Difficulty 0 means not known, so the mark is hidden.
    if (engine::GameObject* mark = difficultyMark.get())
        mark->SetActive(item.difficulty > 0);
    if (engine::Text* t = difficultyLabel.get())
        t->text = DifficultyDots(item.difficulty);
}

std::string ItemImg::DifficultyDots(int mark) {
    std::string dots;
    // Mark 3 fills dots 1 to 3 and leaves 4 and 5 hollow. A mark of 0 or less never enters the
    // loop, and one above 5 gives five filled dots.
    for (int i = 1; i <= 5 && mark > 0; ++i)
        dots += i <= mark ? "\u25CF" : "\u25CB";
    return dots;
}

// A new Ref field that points into the tile needs its own line here.
void ItemImg::OnCloned(const engine::CloneMap& map) {
    map.Remap(image);
    map.Remap(button);
    map.Remap(numberLabel);
    map.Remap(sizeLabel);
    map.Remap(doneMark);
    map.Remap(difficultyMark);
    map.Remap(difficultyLabel);
}

void ItemImg::Report(nlohmann::json& entry) const {
    entry["value"] = value;
    const engine::Image* img = image.get();
    const engine::Sprite* shown = img ? img->sprite.get() : nullptr;
    // Taken from the image, not from the sprite field, so it tells what is on display; "" when
    // there is no picture or texture.
    entry["sprite"] = shown && shown->texture() ? shown->texture()->name : "";
    if (const engine::Text* t = difficultyLabel.get())
        entry["difficulty"] = t->text;
}

}  // namespace puzzle
