#include "scenes/DemoUi.h"

namespace scenes {

void DemoUi::Build() {
    // UI: the panel, slider and button go here once the interface toolkit is in.
}

}  // namespace scenes
