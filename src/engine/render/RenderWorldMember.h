#pragma once

#include <cstdint>

#include "engine/Behaviour.h"

namespace engine {

class RenderWorld;

// A behaviour the runtime's render world holds while it is live (enabled, on an active object of a
// loaded scene): drawables, cameras and lights join the world when they are enabled and leave it when
// they are disabled or destroyed, so the world never walks the scenes to find them.
class RenderWorldMember : public Behaviour {
public:
    RenderWorldMember();
    RenderWorldMember(const RenderWorldMember& other);  // a copy is in no world, and has its own id
    ~RenderWorldMember() override;

    // Unique over the process's life (an address may be reused, an id never is).
    std::uint64_t memberId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

    // The render world forgets its members when it goes first.
    void ForgetWorld() { world_ = nullptr; }

protected:
    // Adds this member to the world's list of its kind.
    virtual void JoinWorld(RenderWorld& world) = 0;

private:
    RenderWorld* world_ = nullptr;
    std::uint64_t id_;
};

}  // namespace engine
