// lathe-lab's request readers (cut, mesh, blade): any bytes give either a request that keeps the
// readers' promises or one line saying what is wrong.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "app/lathe-lab/LabRequest.h"
#include "lathe/CoordinateLimit.h"

namespace {

using lathe_lab::LabRequest;

bool Finite(lathe::Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// An empty contour passes.
bool Finite(const lathe::Contour& c) {
    for (const lathe::Vector2& p : c)
        if (!Finite(p))
            return false;
    return true;
}

// Within the coordinates the cut accepts, at most 1000 points.
bool CutReady(const lathe::Contour& c) {
    // The limit itself is accepted. A NaN fails the comparison, so it is refused here too.
    return c.size() <= 1000 && std::all_of(c.begin(), c.end(), [](lathe::Vector2 p) {
               return std::fabs(p.x) <= lathe::kCoordinateLimit && std::fabs(p.y) <= lathe::kCoordinateLimit;
           });
}

// Infinity is greater than zero, so the finite test is still needed.
bool Positive(lathe::Vector2 size) {
    return size.x > 0.0f && size.y > 0.0f && Finite(size);
}

// Runs one reader and hands its request to the check. Only LabRequest::Bad counts as a proper
// refusal; any other exception escapes and ends the run as a finding.
template <typename Read, typename Check>
void Try(Read read, Check check) {
    try {
        check(read());
    } catch (const LabRequest::Bad& e) {
        fuzz::Require(fuzz::OneLine(e.what()), "a bad request is reported in one line", e.what());
    }
}

}  // namespace

// The same bytes go to all three readers, and a refusal by one doesn't keep the next from running.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Try([&] { return LabRequest::ReadCut(text); },
        [](const LabRequest::Cut& r) {
            fuzz::Require(Positive(r.size) && Finite(r.placement) && Finite(r.profile),
                          "cut request checked");
            for (const lathe::Contour& c : r.cuts)
                fuzz::Require(Finite(c) && CutReady(c), "cut outlines finite and within reach");
            // Size and placement are packed into a two-point contour so that CutReady can test
            // their range as well.
            fuzz::Require(CutReady({r.size, r.placement}) && CutReady(r.profile), "cut request within reach");
        });
    Try([&] { return LabRequest::ReadMesh(text); },
        [](const LabRequest::Mesh& r) {
            // A mesh profile is only required to be finite; neither the coordinate limit nor the
            // 1000-point cap is checked.
            fuzz::Require(Positive(r.size) && Finite(r.profile), "mesh request checked");
        });
    Try([&] { return LabRequest::ReadBlade(text); },
        [](const LabRequest::Blade& r) {
            fuzz::Require(Positive(r.size) && Finite(r.tip), "blade request checked");
        });
    return 0;
}
