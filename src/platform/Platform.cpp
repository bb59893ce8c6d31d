#include "platform/Platform.h"

namespace zenval {

EDisplayError::EDisplayError(std::string_view call, std::string_view detail)
    : std::runtime_error("Display error\n(" + std::string(call) + ": " + std::string(detail) +
                         ")") {}

}  // namespace zenval
