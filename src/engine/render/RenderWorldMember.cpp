/*
 * Ties a behaviour's enabling and disabling to membership of the current runtime's render world;
 * world_ records which world holds it and is null when none does.
 */
#include "engine/render/RenderWorldMember.h"

#include "engine/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
std::uint64_t NextMemberId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

RenderWorldMember::RenderWorldMember() : id_(NextMemberId()) {}

RenderWorldMember::RenderWorldMember(const RenderWorldMember& other)
    : Behaviour(other), id_(NextMemberId()) {}

RenderWorldMember::~RenderWorldMember() {
    if (world_)
        world_->Remove(this);
}

void RenderWorldMember::OnEnable() {
    // A repeated enable would otherwise list the member twice, while Remove erases just one entry.
    if (world_)
        return;
    if (Runtime* rt = Runtime::Current()) {
        world_ = &rt->renderWorld();
        JoinWorld(*world_);
    }
}

void RenderWorldMember::OnDisable() {
    if (world_)
        world_->Remove(this);
    world_ = nullptr;
}

}  // namespace engine
