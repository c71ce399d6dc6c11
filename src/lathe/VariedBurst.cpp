#include "lathe/VariedBurst.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace lathe {

void VariedBurst::Awake() {
    engine::ParticleSystem* ps = GetComponent<engine::ParticleSystem>();
    if (!ps)
        return;
    // A multiplicative hash of the copy count spreads neighbouring copies far apart.
    ++copies_;
    const std::uint32_t mixed = (copies_ * 2654435761u) ^ ps->seed;
    ps->seed = mixed ? mixed : 1u;
}

}  // namespace lathe
