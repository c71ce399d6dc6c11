#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// The small value forms interface files share. Each returns nullopt for a value of the wrong form
// (the caller reports it with the file and the element).
class UiRead {
public:
    // The whole document of an interface or content file, read within bounds: at most kMaxBytes long
    // and kMaxDepth levels of nesting (both checked before anything is parsed, so a huge or deeply
    // nested file costs no time and no stack). Nullopt for anything else, with the reason in `why`.
    static constexpr std::size_t kMaxBytes = std::size_t{256} << 10;
    static constexpr int kMaxDepth = 32;
    static std::optional<nlohmann::json> Document(std::string_view text, std::string* why);

    // A finite number.
    static std::optional<float> Number(const nlohmann::json& v);
    // [x, y] of finite numbers.
    static std::optional<Vector2> Pair(const nlohmann::json& v);
    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Hex(std::string_view s);
    // A point of a rectangle by name: "top-left", "top", "top-right", "left", "center", "right",
    // "bottom-left", "bottom", "bottom-right" (x 0 left .. 1 right, y 0 bottom .. 1 top), or [x, y].
    static std::optional<Vector2> Point(const nlohmann::json& v);
    // A text alignment by the same names.
    static std::optional<TextAnchor> Alignment(const nlohmann::json& v);
};

}  // namespace engine
