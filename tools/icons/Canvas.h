#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Rgba.h"

namespace icons {

// A square picture drawn from a function of the point: (u, v) run 0..1 left to right and top to
// bottom, whatever the size, and every pixel averages a grid of samples so edges are smooth at 16 px
// and at 512 px alike.
class Canvas {
public:
    using Paint = std::function<Rgba(float u, float v, float pixel)>;

    Canvas(int size, const Paint& paint);
    bool WritePng(const std::string& path, std::string& error) const;

private:
    int size_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace icons
