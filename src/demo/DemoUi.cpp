#include "demo/DemoUi.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace demo {

void DemoUi::Build(std::shared_ptr<engine::Material> polished, engine::ParticleSystem* burst) {
    using engine::UIFactory;
    engine::GameObject* canvas = UIFactory::CreateCanvas("Canvas");
    UIFactory::CreateEventSystem();

    // A panel along the top: a labelled smoothness slider.
    engine::Image* panel = UIFactory::CreatePanel(canvas->transform(), "Panel", {500.0f, 150.0f});
    engine::RectTransform::Of(panel->gameObject())->Place({0.5f, 1.0f}, {0.0f, -20.0f}, {500.0f, 150.0f});
    engine::Text* label = UIFactory::CreateText(panel->transform(), "Label", "Smoothness", {440.0f, 44.0f},
                                                28, engine::TextAnchor::MiddleLeft);
    engine::RectTransform::Of(label->gameObject())->Place({0.5f, 1.0f}, {0.0f, -18.0f}, {440.0f, 44.0f});
    engine::Slider* slider =
        UIFactory::CreateSlider(panel->transform(), "Slider", 0.0f, 1.0f,
                                polished ? polished->GetFloat("_Glossiness") : 0.5f, {440.0f, 48.0f});
    slider->onValueChanged.AddListener([polished](float v) {
        if (polished)
            polished->SetFloat("_Glossiness", v);
    });
    engine::RectTransform::Of(slider->gameObject())->Place({0.5f, 0.0f}, {0.0f, 22.0f}, {440.0f, 48.0f});

    // The button sits in the lower right, clear of the chisel.
    engine::Button* button =
        UIFactory::CreateButton(canvas->transform(), "Button", "Polish", {220.0f, 80.0f});
    engine::RectTransform::Of(button->gameObject())->Place({1.0f, 0.0f}, {-24.0f, 150.0f}, {220.0f, 80.0f});
    engine::Ref<engine::ParticleSystem> shavings(burst);
    button->onClick.AddListener([shavings] {
        if (shavings)
            shavings->Play();
    });
}

}  // namespace demo
