#pragma once

#include "engine/ui/UiStrict.h"

namespace test_support {

// While it lives, faults in interface and content files are met as in a player's game (a line, and
// the game goes on with a stand-in or its defaults) instead of ending the test run; for tests that feed
// damaged files on purpose. The mode that was set before comes back when it goes.
class LenientFaults {
public:
    LenientFaults() : was_(engine::UiStrict::enabled()) { engine::UiStrict::Set(false); }
    ~LenientFaults() { engine::UiStrict::Set(was_); }
    LenientFaults(const LenientFaults&) = delete;
    LenientFaults& operator=(const LenientFaults&) = delete;

private:
    bool was_;
};

}  // namespace test_support
