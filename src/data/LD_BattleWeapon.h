#pragma once

// The weapon and missile images of a battle graphic set.

#include <cstdint>
#include <span>
#include <string>

#include "data/Catalog.h"
#include "data/LcfTable.h"

namespace zenval {

class TLcfCBAWeaponItem final : public TCatalogItem {
 public:
  explicit TLcfCBAWeaponItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  std::string FileName;  // folder "BattleWeapon"
  int32_t Row{};         // the strip of three 64 × 64 frames at y = Row × 64
};

inline constexpr char kInvalidCBAWeaponMessage[] = "無効な CBAWeapon が指定されました。";
using TLcfCBAWeapon = TLcfTable<TLcfCBAWeaponItem, kInvalidCBAWeaponMessage>;

}  // namespace zenval
