#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace platform {

// A running 64-bit FNV-1a hash of what a frame shows, so a frame that would come out exactly like the
// last one can be left undrawn. Values are fed by their bytes (floats, integers, pointers).
class FrameHash {
public:
    template <class T>
    FrameHash& Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) {
            h_ ^= b;
            h_ *= 1099511628211ull;
        }
        return *this;
    }
    template <class T>
    FrameHash& Add(const std::shared_ptr<T>& p) {
        return Add(static_cast<const void*>(p.get()));
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace platform
