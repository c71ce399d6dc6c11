#pragma once

namespace test_support {

// A test's process-wide engine state, fresh when it starts and put back when it ends
// (engine::ProcessState::Reset): clock, input, screen size, application settings, installed services,
// interface registries. Make it the first member (or the first base) of a fixture, so it is made
// before the fixture's runtime and outlives it; a new single instance then costs no fixture edits.
class FreshProcess {
public:
    FreshProcess();
    ~FreshProcess();
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;
};

}  // namespace test_support
