#pragma once

namespace scenes {

// The demo scene's interface: a rounded panel with a slider and a button with a label.
class DemoUi {
public:
    static void Build();
};

}  // namespace scenes
