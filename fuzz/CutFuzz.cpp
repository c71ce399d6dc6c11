// The workpiece cut with random profiles and chisel outlines inside the coordinates the cut accepts:
// every cycle ends (libFuzzer's timeout catches one that does not) and leaves a finite profile.
//
// The bytes are read as: a scale byte (which of a few ranges the coordinates span, from the game's
// few units up to the coordinate limit), the blank's size and placement, whether a profile is given
// and its points, then up to four chisel outlines. Coordinates are 16-bit fractions of the range.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "FuzzCheck.h"
#include "lathe/Contour.h"
#include "lathe/CoordinateLimit.h"
#include "lathe/WoodProfile.h"

namespace {

// Reads the input front to back; past its end every read is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }
    bool More() const { return at_ < size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr float kRanges[] = {1.0f, 4.0f, 50.0f, lathe::kCoordinateLimit};
constexpr std::size_t kMostProfilePoints = 64;
constexpr std::size_t kMostOutlinePoints = 32;
constexpr int kMostCuts = 4;

float Coordinate(Bytes& in, float range) {
    return std::clamp((static_cast<float>(in.Word()) - 32768.0f) / 32768.0f * range, -lathe::kCoordinateLimit,
                      lathe::kCoordinateLimit);
}

float Length(Bytes& in, float range) {
    return std::min((static_cast<float>(in.Word()) + 1.0f) / 65536.0f * range, lathe::kCoordinateLimit);
}

lathe::Contour Points(Bytes& in, float range, std::size_t most) {
    lathe::Contour c(std::min<std::size_t>(in.Byte(), most));
    for (lathe::Vector2& p : c)
        p = {Coordinate(in, range), Coordinate(in, range)};
    return c;
}

bool Finite(const lathe::Contour& c) {
    return std::all_of(c.begin(), c.end(), lathe::IsFinite);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    const float range = kRanges[in.Byte() % std::size(kRanges)];
    lathe::WoodProfile wood;
    wood.Size = {Length(in, range), Length(in, range)};
    wood.placement = {Coordinate(in, range), Coordinate(in, range)};
    if (in.Byte() & 1)
        wood.contour = Points(in, range, kMostProfilePoints);
    else
        wood.ContourWoodReset();
    for (int i = 0; i < kMostCuts && in.More(); ++i) {
        lathe::Contour outline = Points(in, range, kMostOutlinePoints);
        const lathe::Contour before = wood.contour;
        const bool cut = wood.CutCycle(outline);
        fuzz::Require(Finite(wood.contour), "the profile stays finite");
        if (cut) {
            for (const lathe::Contour& piece : wood.contour_DEL)
                fuzz::Require(Finite(piece), "severed pieces are finite");
        } else {
            fuzz::Require(wood.contour == before, "a cycle that cut nothing leaves the profile as it was");
        }
    }
    return 0;
}
