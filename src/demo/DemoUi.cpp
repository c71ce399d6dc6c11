#include "demo/DemoUi.h"

#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UiLayout.h"

namespace demo {

void DemoUi::Build(std::shared_ptr<engine::Material> polished, engine::ParticleSystem* burst) {
    // The panel with the smoothness slider along the top and the button in the lower right, clear of
    // the chisel: assets/ui/demo.json.
    engine::UiLayout layout = engine::UiLayout::Load("demo");
    layout.root()->set_name("Canvas");
    engine::UIFactory::CreateEventSystem();

    engine::Slider* slider = layout.Get<engine::Slider>("Panel/Slider");
    slider->SetValueWithoutNotify(polished ? polished->GetFloat("_Glossiness") : 0.5f);
    slider->onValueChanged.AddListener([polished](float v) {
        if (polished)
            polished->SetFloat("_Glossiness", v);
    });
    engine::Ref<engine::ParticleSystem> shavings(burst);
    layout.Get<engine::Button>("Button")->onClick.AddListener([shavings] {
        if (shavings)
            shavings->Play();
    });
}

}  // namespace demo
