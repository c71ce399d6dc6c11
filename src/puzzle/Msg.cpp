/*
 * The panel's active flag is the only record that a message is showing: StartShow sets it, Update
 * counts time only while it is on, and Hide clears it once `t_db` reaches `tmax_db`.
 */
#include "puzzle/Msg.h"

#include <nlohmann/json.hpp>

#include "engine/Time.h"

namespace puzzle {

void Msg::Awake() {
    instance = this;
}

void Msg::Start() {
    Hide();
}

void Msg::OnDestroy() {
    // A newer instance may have registered since; leave it in place.
    if (instance.get() == this)
        instance.reset();
}

bool Msg::shown() const {
    return panel && panel->activeSelf();
}

void Msg::StartShow(const std::string& msg) {
    if (panel)
        panel->SetActive(true);
    if (text)
        text->text = msg;
    t_db = 0.0f;
}

void Msg::Hide() {
    if (panel)
        panel->SetActive(false);
}

void Msg::Update() {
    if (!shown())
        return;
    t_db += engine::Time::deltaTime();
    if (t_db >= tmax_db)
        Hide();
}

void Msg::Report(nlohmann::json& entry) const {
    entry["shown"] = shown();
    entry["t_db"] = t_db;
    entry["text"] = text ? text->text : "";
}

}  // namespace puzzle
