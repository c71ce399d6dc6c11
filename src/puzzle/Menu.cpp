/*
 * Runs the level menu from a tile press to the start of loading. LoadGameQuestion opens a new
 * level directly through LoadGame, or shows the question panel, whose buttons act on SelI.
 * LoadGame sets loading_, which blocks further choices, lets Update move the bar and allows
 * KeepPlace to store the tab and scroll offsets when the menu is destroyed. The next menu's Start
 * picks these up from GameSett. Awake must run before any load, because it creates the progress
 * callback.
 */
#include "puzzle/Menu.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/BackKey.h"
#include "engine/Debug.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "puzzle/GameSett.h"

namespace puzzle {

namespace {

constexpr float kWaitShare = 0.8f;  // how far the bar fills during the loader's first second

void Show(engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* g = obj.get())
        g->SetActive(on);
}

}  // namespace

void Menu::Awake() {
    instance = this;
    // The callbacks hold this reference instead of a bare pointer and look the menu up at each
    // call, doing nothing when it is gone.
    engine::Ref<Menu> self(this);
    auto wire = [self](engine::Ref<engine::Button>& button, void (*action)(Menu&)) {
        engine::Button* b = button.get();
        if (!b)
            return;
        // Clearing first leaves the button with just this one action, so a press does not run
        // twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, action] {
            if (Menu* m = self.get())
                action(*m);
        });
    };
    wire(Tab01, [](Menu& m) { m.ChooseTab(true); });
    wire(Tab02, [](Menu& m) { m.ChooseTab(false); });
    wire(BContinue, [](Menu& m) {
        if (m.SelI >= 0)
            m.LoadGame(m.SelI);
    });
    wire(BRestart, [](Menu& m) {
        // Restart erases the level's progress, so it happens once, and only for the level asked about.
        if (m.SelI < 0 || m.loading_)
            return;
        // The progress is erased before LoadGame, because that call sets loading_ and starts the
        // loader.
        if (GameSett* sett = GameSett::getInstance())
            sett->RestartLevel(m.SelI);
        m.LoadGame(m.SelI);
    });
    wire(BBack, [](Menu& m) { m.CloseQuestion(); });
    // One callback for every load: it keeps the loader's progress for the bar.
    progressCall_ = [self](float percent) {
        // Percent becomes 0..1, and max keeps the bar from moving back: after a report of 35, a
        // later 20 leaves 0.35.
        if (Menu* m = self.get())
            m->loadProgress_ = std::max(m->loadProgress_, std::clamp(percent / 100.0f, 0.0f, 1.0f));
    };
    Show(PanelQuest, false);
    Show(PanelLoading, false);
    ShowTabLooks();
}

void Menu::Start() {
    if (GameSett* sett = GameSett::getInstance()) {
        if (engine::Text* t = SolvedLabel.get())
            t->text = std::to_string(sett->SolvedCount()) + " / " + std::to_string(sett->ItemsImg.size()) +
                      " solved";
        if (sett->menuPlace.kept) {
            ChooseTab(!sett->menuPlace.secondTab);
            // The lists are laid out in the first frames; they are put back until then.
            restoreFrames_ = 3;
        }
    }
}

void Menu::OnDestroy() {
    KeepPlace();
    // Another menu may already have registered itself in its Awake; its registration must not be
    // cleared by this one going away.
    if (instance.get() == this)
        instance.reset();
}

void Menu::KeepPlace() {
    GameSett* sett = GameSett::getInstance();
    if (!sett || !loading_)
        return;  // only a level opened from here brings the menu back to this place
    MenuPlace& place = sett->menuPlace;
    place.kept = true;
    place.secondTab = secondTabShown();
    // A list that is gone or has no content leaves the previously stored offset as it was.
    if (engine::ScrollRect* l = List01.get(); l && l->content)
        place.scroll01 = l->content->anchoredPosition().y;
    if (engine::ScrollRect* l = List02.get(); l && l->content)
        place.scroll02 = l->content->anchoredPosition().y;
}

void Menu::RestorePlace() {
    GameSett* sett = GameSett::getInstance();
    if (!sett)
        return;
    auto put = [](engine::ScrollRect* l, float y) {
        if (!l || !l->content)
            return;
        // Only the vertical offset is restored; x stays as the layout set it. Movement is stopped
        // even when the offset already matches, so the list does not scroll on from there.
        const engine::Vector2 at = l->content->anchoredPosition();
        if (at.y != y)
            l->content->set_anchoredPosition({at.x, y});
        l->StopMovement();
    };
    put(List01.get(), sett->menuPlace.scroll01);
    put(List02.get(), sett->menuPlace.scroll02);
}

// The positions themselves are the state: the tab whose Bottom transform lies further left is
// shown. With Bottom01 at x = 0 and Bottom02 at 800 this is the first tab; after a swap it is the
// second. A missing transform counts as the first.
bool Menu::secondTabShown() const {
    const engine::Transform* a = Bottom01.get();
    const engine::Transform* b = Bottom02.get();
    return a && b && b->localPosition.x < a->localPosition.x;
}

void Menu::ChooseTab(bool first) {
    engine::Transform* a = Bottom01.get();
    engine::Transform* b = Bottom02.get();
    if (!a || !b)
        return;
    // True when the wanted tab is not the one on the left. With Bottom01 at 0 and Bottom02 at 800,
    // asking for the first gives false and changes nothing, while asking for the second gives true
    // and swaps them.
    const bool exchange =
        first ? a->localPosition.x >= b->localPosition.x : a->localPosition.x <= b->localPosition.x;
    if (!exchange)
        return;
    std::swap(a->localPosition, b->localPosition);
    if (engine::RectTransform* r1 = RectTab01.get())
        if (engine::RectTransform* r2 = RectTab02.get()) {
            const engine::Vector2 o1 = r1->offsetMax();
            r1->set_offsetMax(r2->offsetMax());
            r2->set_offsetMax(o1);
        }
    // Must follow the swap, since the colours are derived from the positions.
    ShowTabLooks();
}

void Menu::ShowTabLooks() {
    const bool second = secondTabShown();
    if (engine::Image* i = TabImage01.get())
        i->color = second ? tabOther : tabChosen;
    if (engine::Image* i = TabImage02.get())
        i->color = second ? tabChosen : tabOther;
}

void Menu::LoadGameQuestion(int I) {
    GameSett* sett = GameSett::getInstance();
    if (loading_ || !sett)
        return;
    if (!sett->HasLevel(I)) {
        engine::Debug::LogError("Menu - no level " + std::to_string(I) + " to open");
        return;
    }
    // Item is dereferenced without a null test, which relies on the HasLevel check above.
    const ItemsStarted& item = *sett->Item(I);
    if (item.IsNew) {
        LoadGame(I);
        return;
    }
    SelI = I;
    Show(PanelQuest, true);
    // A solved level has nothing to continue, so only restarting or going back is offered.
    if (engine::Button* b = BContinue.get())
        b->gameObject()->SetActive(!item.IsEnd);
    if (engine::Text* t = QuestTitle.get())
        t->text = "Level " + std::to_string(I + 1);
    if (engine::Text* t = QuestNote.get())
        t->text = item.IsEnd ? "Solved! Play it again from the start?" : "Pick up where you left off?";
    if (engine::Image* img = QuestImage.get())
        img->sprite = item.sp_mainMenu;
}

void Menu::LoadGame(int I) {
    GameSett* sett = GameSett::getInstance();
    if (loading_)
        return;  // one level per visit: a second press while the first loads does nothing
    if (!sett || !sett->HasLevel(I)) {
        engine::Debug::LogError("Menu - no level " + std::to_string(I) + " to open");
        return;
    }
    // Nothing here sets this back to false, so it holds until the menu is destroyed, where
    // KeepPlace tests it.
    loading_ = true;
    loadingTime_ = 0.0f;
    loadProgress_ = 0.0f;
    SetLoadingFill(0.0f);
    Show(PanelLoading, true);
    // The level is chosen before the loader starts, so whatever the loader brings up can already
    // read it. The coroutine is started on the settings object, not on this menu.
    sett->SetLevel(I);
    sett->StartCoroutine(sett->ProgressState("Game", progressCall_));
}

void Menu::CloseQuestion() {
    if (loading_)
        return;
    // With SelI at -1 the continue and restart actions do nothing until another level is asked
    // about.
    SelI = -1;
    Show(PanelQuest, false);
}

void Menu::Update() {
    if (restoreFrames_ > 0) {
        --restoreFrames_;
        RestorePlace();
    }
    // The back key (Escape on a desktop) closes the question; the menu itself is where it ends.
    if (engine::BackKey::Unclaimed() && PanelQuest && PanelQuest->activeSelf())
        CloseQuestion();
    if (!loading_)
        return;
    loadingTime_ += engine::Time::deltaTime();
    // Time supplies up to 0.8 of the bar and the loader the remaining 0.2. After half a second
    // with the loader at 0.5 that is 0.4 + 0.1 = 0.5; the bar is full only once a second has
    // passed and the loader reports 100.
    SetLoadingFill(kWaitShare * std::min(loadingTime_, 1.0f) + (1.0f - kWaitShare) * loadProgress_);
}

void Menu::SetLoadingFill(float fraction) {
    if (engine::RectTransform* fill = LoadingFill.get()) {
        fill->anchorMax = {std::clamp(fraction, 0.0f, 1.0f), fill->anchorMax.y};
    }
}

void Menu::Report(nlohmann::json& entry) const {
    entry["SelI"] = SelI;
    entry["loading"] = loading_;
    entry["tab"] = secondTabShown() ? 2 : 1;
    // A scroll key is written only when its list has content, so a reader of the entry must allow
    // for its absence.
    if (engine::ScrollRect* l = List01.get(); l && l->content)
        entry["scroll01"] = l->content->anchoredPosition().y;
    if (engine::ScrollRect* l = List02.get(); l && l->content)
        entry["scroll02"] = l->content->anchoredPosition().y;
}

}  // namespace puzzle
