#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Texture2D.h"

namespace test_support {

// A picture from text, top row first: '#' opaque black, '.' opaque white, 'n' near-black
// (1, 1, 1, 255), 't' black with alpha 254, 'g' grey.
std::shared_ptr<engine::Texture2D> Picture(const std::vector<std::string>& topRowFirst);
// The same text read back from a texture ('#' for opaque black, '.' for anything else).
std::vector<std::string> Marks(const engine::Texture2D& tex);

}  // namespace test_support
