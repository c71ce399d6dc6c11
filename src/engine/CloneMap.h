#pragma once

#include <unordered_map>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

// During Instantiate: every original object of the copied tree mapped to its copy, so that a component
// holding a reference into its own tree can point its copy at the copied counterpart.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

    // A reference into the copied tree is moved to the copy; any other reference stays as it is.
    template <class T>
    void Remap(T*& ptr) const {
        if (Object* c = Find(ptr))
            ptr = static_cast<T*>(c);
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (Object* c = Find(ref.raw()))
            ref = Ref<T>(static_cast<T*>(c));
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
