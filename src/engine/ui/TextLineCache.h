#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace engine {

class Texture2D;

// Rendered lines of text shared by every Text, so a label that reads the same as another, or as it did
// a moment ago, is not rasterised again. Entries nobody uses any more are dropped once the cache grows
// past its limit.
class TextLineCache {
public:
    static std::shared_ptr<Texture2D> Get(const std::string& line, int pixelSize, bool bold);
    // The same line in a named font face ("": the default face).
    static std::shared_ptr<Texture2D> Get(const std::string& face, const std::string& line, int pixelSize,
                                          bool bold);
    static void Clear();
    static int size();
    // How many lines were rasterised since start-up (tests watch that labels are not redrawn).
    static long long renderCount();

    static constexpr std::size_t kSoftLimit = 256;

private:
    using Key = std::tuple<std::string, std::string, int, bool, int>;  // face, line, size, bold, generation
    static std::map<Key, std::shared_ptr<Texture2D>>& Entries();
    static inline long long renders_ = 0;
};

}  // namespace engine
