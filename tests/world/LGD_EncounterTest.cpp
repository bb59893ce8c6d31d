#include "world/LGD_Encounter.h"

#include <gtest/gtest.h>

namespace zenval {
namespace {

// How many of the 65536 draws bring a battle.
int BattleDraws(int32_t rate, int64_t progress, int32_t steps) {
  int count = 0;
  for (int32_t draw = 0; draw < 65536; ++draw) count += EncounterComes(rate, progress, steps, draw);
  return count;
}

// With 25 steps and rate 100 the progress after step n is 100 n; the chance is 1/400 for the
// first four steps, then 1/200, 1/100, 1/50, 2/25, 4/25, 8/25 and 16/25, and a chance p wins
// for the draws below 65536 p.
TEST(Encounter, TheChancePerStepFollowsTheBandsOfTheEncounterSteps) {
  const struct {
    int Step;
    int Draws;
  } cases[] = {
      {1, 164},    {4, 164},    {5, 328},    {9, 328},     {10, 656},   {14, 656},
      {15, 1311},  {24, 1311},  {25, 5243},  {34, 5243},   {35, 10486}, {39, 10486},
      {40, 20972}, {44, 20972}, {45, 41944}, {500, 41944},
  };
  for (const auto& c : cases) EXPECT_EQ(BattleDraws(100, 100 * c.Step, 25), c.Draws) << c.Step;
}

TEST(Encounter, TheBandsGoFromOneHalfStraightToTwo) {
  EXPECT_EQ(EncounterFactor(99 * 10 + 9, 10), (TEncounterFactor{1, 2}));
  EXPECT_EQ(EncounterFactor(100 * 10, 10), (TEncounterFactor{2, 1}));
}

TEST(Encounter, NoStepsOrNoRateNeverBringABattleAndHugeValuesDoNotOverflow) {
  EXPECT_EQ(BattleDraws(100, 100000, 0), 0);
  EXPECT_EQ(BattleDraws(100, 100000, -5), 0);
  EXPECT_EQ(BattleDraws(0, 100000, 25), 0);
  EXPECT_EQ(BattleDraws(-100, 100000, 25), 0);
  // A rate far above 100 % and the most steps still compare in 64 bits.
  EXPECT_TRUE(EncounterComes(INT32_MAX, INT64_MAX, 1, 65535));
  EXPECT_FALSE(EncounterComes(1, 0, INT32_MAX, 1));
}

}  // namespace
}  // namespace zenval
