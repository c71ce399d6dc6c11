/*
 * Pairs a plain pointer with a shared token whose object field tells whether the target still
 * exists. The handle owns the token but not the object, so the check stays valid after the object
 * has gone.
 */
#pragma once

#include <memory>

#include "engine/Object.h"

namespace engine {

// A weak handle: knows when the object it points at has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Reads the token from p, so p must be null or still alive.
    Ref(T* p) : ptr_(p), token_(p ? p->token() : nullptr) {}
    // Shares the source's token, so both handles turn null together.
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.raw()), token_(o.token_ptr()) {}

    T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    // Needs a live target; test the handle first.
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Goes through get(), so two handles to destroyed objects are equal, and both equal null.
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    // Skips the liveness check, so the result may dangle.
    T* raw() const { return ptr_; }
    const std::shared_ptr<ObjectToken>& token_ptr() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectToken> token_;
};

template <class T>
bool IsAlive(const Ref<T>& r) {
    return static_cast<bool>(r);
}

}  // namespace engine
