/*
 * Resets the engine's process-wide state at both ends of the object's life.
 */
#include "support/FreshProcess.h"

#include "engine/ProcessState.h"

namespace test_support {

FreshProcess::FreshProcess() {
    engine::ProcessState::Reset();
}

FreshProcess::~FreshProcess() {
    engine::ProcessState::Reset();
}

}  // namespace test_support
