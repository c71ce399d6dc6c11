#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Signal.h"

namespace synth {

// Every clip the games play, by the name its file carries (<name>.wav).
class Catalogue {
public:
    struct Entry {
        std::string name;
        bool loops;
        std::function<Signal()> make;
    };

    static const std::vector<Entry>& All();
    // Nullptr when no clip has that name.
    static const Entry* Find(const std::string& name);
};

}  // namespace synth
