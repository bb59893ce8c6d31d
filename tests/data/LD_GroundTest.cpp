#include "data/LD_Ground.h"

#include <gtest/gtest.h>

#include <deque>

namespace zenval {
namespace {

// Answers the scripted draws in order, and fails on any draw beyond them.
class TScriptedRandom final : public IRandom {
 public:
  explicit TScriptedRandom(std::deque<int> draws) : Draws_(std::move(draws)) {}
  int Random(int n) override {
    EXPECT_EQ(n, 100);
    if (Draws_.empty()) {
      ADD_FAILURE() << "a draw beyond the script";
      return 0;
    }
    const int draw = Draws_.front();
    Draws_.pop_front();
    return draw;
  }
  bool Done() const { return Draws_.empty(); }

 private:
  std::deque<int> Draws_;
};

TEST(LcfGround, ABattleConditionDrawsOnlyForTheConditionsTheTerrainAllows) {
  const struct {
    const char* What;
    bool Terrain;
    int32_t Conditions;
    std::deque<int> Draws;
    int32_t Result;
  } cases[] = {
      {"no terrain", false, 15, {}, kBattleNormal},
      {"no conditions", true, 0, {}, kBattleNormal},
      {"first strike below its 15", true, 9, {14}, kBattleFirstStrike},
      {"then a pincer below its 5", true, 9, {15, 4}, kBattlePincer},
      {"neither", true, 9, {15, 5}, kBattleNormal},
      {"back attack", true, 2, {9}, kBattleBackAttack},
      {"surround after a back attack missed", true, 6, {10, 0}, kBattleSurround},
  };
  for (const auto& c : cases) {
    TLcfGroundItem terrain(1);
    terrain.SpecialConditions = c.Conditions;
    TScriptedRandom random(c.Draws);
    EXPECT_EQ(RollBattleCondition(c.Terrain ? &terrain : nullptr, random), c.Result) << c.What;
    EXPECT_TRUE(random.Done()) << c.What;
  }
}

TEST(LcfGround, AFreshTerrainPlacesBattlesAndLetsTheAirshipPass) {
  const TLcfGroundItem terrain(1);
  EXPECT_EQ(terrain.EncounterRate, 100);
  EXPECT_TRUE(terrain.AirshipPass);
  EXPECT_TRUE(terrain.AirshipLand);
  EXPECT_EQ(terrain.FootstepSound.Name, "(OFF)");
  EXPECT_EQ(terrain.BattleFieldTop, 120);
  EXPECT_EQ(terrain.BattleFieldAngle, 392);
  EXPECT_EQ(terrain.BattleFieldShift, 16000);
}

}  // namespace
}  // namespace zenval
