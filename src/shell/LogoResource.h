#pragma once

// The start-up picture "LOGO1": a 320 × 240 XYZ file built into the program. Its source is
// written at build time by tools/logo_asset.cpp.

#include <cstdint>
#include <span>

namespace zenval {

std::span<const uint8_t> LogoResource();

}  // namespace zenval
