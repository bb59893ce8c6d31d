#include "data/LD_BattleMyCharacter.h"

#include <iterator>

namespace zenval {

namespace {

constexpr TCatalogVarData kBattleMyCharacterFields[] = {
    StringField<&TLcfBattleMyCharacterItem::Name>(1, "Name").OmittedWhenEmpty(),
    StringField<&TLcfBattleMyCharacterItem::FileName>(2, "FileName").OmittedWhenEmpty(),
    IntField<&TLcfBattleMyCharacterItem::Row>(3, "Row", 0),
    IntField<&TLcfBattleMyCharacterItem::Kind>(4, "Kind", 0),
    IntField<&TLcfBattleMyCharacterItem::Animation>(5, "Animation", 1),
};
static_assert(IsFieldTable(kBattleMyCharacterFields));

constexpr TCatalogVarData kAnimation2Fields[] = {
    StringField<&TLcfAnimation2Item::Name>(1, "Name").OmittedWhenEmpty(),
    IntField<&TLcfAnimation2Item::FrameTime>(2, "FrameTime", 20),
    ListField<&TLcfAnimation2Item::Poses>(10, "Poses"),
    ListField<&TLcfAnimation2Item::Weapons>(11, "Weapons"),
};
static_assert(IsFieldTable(kAnimation2Fields));

// The names of poses 1 … 12 in Shift-JIS: standing, right-hand attack, left-hand attack, skill,
// knocked out, damage, bad state, defending, walking left, walking right, victory, item.
constexpr const char* kPoseNames[] = {
    "\x8A\xEE\x96\x7B\x93\xAE\x8D\xEC\x28\x91\xD2\x8B\x40\x29",  // 基本動作(待機)
    "\x89\x45\x8E\xE8\x8D\x55\x8C\x82",                          // 右手攻撃
    "\x8D\xB6\x8E\xE8\x8D\x55\x8C\x82",                          // 左手攻撃
    "\x93\xC1\x8E\xEA\x8B\x5A\x94\x5C",                          // 特殊技能
    "\x8E\x80\x96\x53",                                          // 死亡
    "\x83\x5F\x83\x81\x81\x5B\x83\x57",                          // ダメージ
    "\x8F\xF3\x91\xD4\x88\xD9\x8F\xED",                          // 状態異常
    "\x96\x68\x8C\xE4",                                          // 防御
    "\x95\xE0\x82\xAB\x28\x8D\xB6\x29",                          // 歩き(左)
    "\x95\xE0\x82\xAB\x28\x89\x45\x29",                          // 歩き(右)
    "\x8F\x9F\x97\x98",                                          // 勝利
    "\x83\x41\x83\x43\x83\x65\x83\x80",                          // アイテム
};

}  // namespace

std::span<const TCatalogVarData> TLcfBattleMyCharacterItem::Fields() const {
  return kBattleMyCharacterFields;
}

std::span<const TCatalogVarData> TLcfAnimation2Item::Fields() const {
  return kAnimation2Fields;
}

void TLcfAnimation2Item::Clear() {
  TCatalogItem::Clear();
  Poses.SetCount(kBattleGraphicEntries);
  Weapons.SetCount(kBattleGraphicEntries);
  for (size_t index = 0; index < std::size(kPoseNames); ++index)
    Poses.ItemAt(index)->Name = kPoseNames[index];
}

}  // namespace zenval
