// Every record of the database's tables, at its defaults and with every field set, written and
// read back byte for byte.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/LD_Animation.h"
#include "data/LD_Attrib.h"
#include "data/LD_Battle.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_Ground.h"
#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_Monster.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "support/EveryField.h"
#include "support/SplitChunks.h"

namespace zenval {
namespace {

struct TRecordCase {
  const char* Name;
  std::function<std::unique_ptr<TCatalogBaseItem>()> Make;
};

void PrintTo(const TRecordCase& c, std::ostream* out) {
  *out << c.Name;
}

template <class T>
TRecordCase Case(const char* name, int32_t id = 2) {
  return {name, [id] { return std::make_unique<T>(id); }};
}

const TRecordCase kRecords[] = {
    Case<TLcfPlayerItem>("Actor"),
    Case<TLcfLearningItem>("Learning"),
    Case<TLcfJobItem>("Class"),
    Case<TLcfSkillItem>("Skill"),
    Case<TLcfItemItem>("Item"),
    Case<TLcfCBADataItem>("MotionRecord"),
    Case<TLcfMonsterItem>("Enemy"),
    Case<TLcfMonsterActItem>("EnemyAction"),
    Case<TLcfGroundItem>("Terrain"),
    Case<TLcfAttribItem>("Attribute"),
    Case<TLcfStatusItem>("State"),
    Case<TLcfAnimationItem>("Animation"),
    Case<TLcfAnimationTimingItem>("AnimationTiming"),
    Case<TLcfAnimationCellItem>("AnimationCell"),
    {"BattleLayout", [] { return std::make_unique<TLcfBattle>(); }},
    Case<TLcfBattleCMDItem>("BattleCommand"),
    Case<TLcfAnimation2Item>("BattleGraphicSet"),
    Case<TLcfBattleMyCharacterItem>("BattlePose"),
    Case<TLcfCBAWeaponItem>("BattleWeapon"),
};

class RecordRoundTrip : public testing::TestWithParam<TRecordCase> {};

TEST_P(RecordRoundTrip, ARecordOfItsDefaultsReadsBackToTheSameBytes) {
  const std::unique_ptr<TCatalogBaseItem> record = GetParam().Make();
  const Bytes saved = Saved(*record);
  const std::unique_ptr<TCatalogBaseItem> back = GetParam().Make();
  back->Assign(*record);
  EXPECT_EQ(Saved(*back), saved);
}

TEST_P(RecordRoundTrip, ARecordWithEveryFieldSetWritesEachAndReadsBackToTheSameBytes) {
  const std::unique_ptr<TCatalogBaseItem> record = GetParam().Make();
  FillEveryField(*record);
  const Bytes saved = Saved(*record);
  std::vector<int32_t> fields;
  for (const TCatalogVarData& field : record->Fields())
    if (field.Kind != ECatalogKind::None) fields.push_back(field.ChunkId);
  EXPECT_EQ(ChunkIds(saved), fields);
  const std::unique_ptr<TCatalogBaseItem> back = GetParam().Make();
  Load(*back, saved);
  EXPECT_EQ(Saved(*back), saved);
  EXPECT_NE(saved, Saved(*GetParam().Make()));
}

INSTANTIATE_TEST_SUITE_P(Records, RecordRoundTrip, testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zenval
