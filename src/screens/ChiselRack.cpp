/*
 * Hands the starting chisel's template to the cutter control and then cuts once; without a control
 * or a usable template it does nothing.
 */
#include "screens/ChiselRack.h"

#include "engine/GameObject.h"
#include "lathe/MoveCutter.h"

namespace screens {

void ChiselRack::Start() {
    lathe::MoveCutter* control = lathe::MoveCutter::moveCutter.get();
    if (!control || first < 0 || static_cast<std::size_t>(first) >= chisels.size() || !chisels[first])
        return;
    control->UpdateCutter(*chisels[static_cast<std::size_t>(first)]);
    control->Cut();
}

}  // namespace screens
