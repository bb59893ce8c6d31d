#pragma once

#include <functional>
#include <string_view>

#include "graphics/Image8.h"

namespace zenval {

// A picture of one resource folder by its stored name; throws the look-up's or the reader's
// error.
using TResourcePicture = std::function<Image8(std::string_view name)>;

}  // namespace zenval
