#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeScriptWorld.h"
#include "interpreter/LGD_Scripter.h"
#include "support/NamedCase.h"

namespace zenval {
namespace {

using Lines = std::vector<TLcfEventScriptLine>;

// Target p0 of the actor commands: every member, actor p1, the actor of variable p1.
enum : int32_t { kEveryMember = 0, kActor = 1, kActorOfVariable = 2 };
// Amounts as number (pA, pB).
enum : int32_t { kConstant = 0, kVariable = 1 };

constexpr int32_t kDeath = 1;

TLcfEventScriptLine Line(int32_t code, std::vector<int32_t> params, std::string text = "") {
  return TLcfEventScriptLine{code, 0, std::move(text), std::move(params)};
}

// The fake world with the fixture's two-member party (Aren, Mira), three more actors for a full
// party, and the death state that a killing blow inflicts.
class PartyCommands : public testing::Test {
 protected:
  PartyCommands() {
    TLcfDataBase& dataBase = World.PartyData.DataBase;
    for (int32_t id = 3; id <= 5; ++id) {
      TLcfPlayerItem& actor = dataBase.Actors.ItemById(id);
      actor.Name = "Extra " + std::to_string(id);
      SetCurve(actor, 0, 80, 8);
    }
    dataBase.States.ItemById(kDeath).Name = "Dead";
    dataBase.States.Get(kDeath).Priority = 100;
    World.PartyData.Actors.Reset();
    World.PartyData.Party.Clear();
  }

  // Runs the lines to their end in one foreground frame.
  void Run(Lines lines) {
    lines.push_back(L(0, 0));
    State.Push(0, MakeScript(std::move(lines)));
    TLcfgScripter(State, World).FrameStep();
    EXPECT_FALSE(State.IsRunning()) << "the script ends in its frame";
  }

  // The line raises the message when it runs.
  void ExpectError(const TLcfEventScriptLine& line, const char* message) {
    TLcfgBaseScripter state;
    state.Push(0, MakeScript({line}));
    try {
      TLcfgScripter(state, World).FrameStep();
      ADD_FAILURE() << "no error from " << line.Code;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), message) << line.Code;
    }
  }

  std::vector<int32_t> Members() const {
    const TLcfgPartyInfo& party = World.PartyData.Party;
    return {party.Members.begin(), party.Members.end()};
  }
  TLcfgPlayerItem& Aren() { return World.PartyData.Aren(); }
  TLcfgPlayerItem& Mira() { return World.PartyData.Mira(); }
  TLcfgPartyInfo& Party() { return World.PartyData.Party; }

  TFakeScriptWorld World;
  TLcfgBaseScripter State;
};

// --- members ---

struct TMemberCase : TNamedCase {
  Lines Script;
  std::vector<int32_t> Members;
};

class PartyMembers : public PartyCommands, public testing::WithParamInterface<TMemberCase> {};

TLcfEventScriptLine AddMember(int32_t actor) {
  return Line(10330, {0, kConstant, actor});
}
TLcfEventScriptLine RemoveMember(int32_t actor) {
  return Line(10330, {1, kConstant, actor});
}

TEST_P(PartyMembers, ChangeTheOrderAndRefreshTheHeroAndThePages) {
  World.Variables[7] = 3;
  Run(GetParam().Script);
  EXPECT_EQ(Members(), GetParam().Members);
  const int lines = static_cast<int>(GetParam().Script.size());
  EXPECT_EQ(World.HeroGraphicRefreshes, lines) << "the leader may have changed";
  EXPECT_EQ(World.Refreshes, lines) << "pages that read the party choose again";
  EXPECT_EQ(World.SceneCalls,
            std::vector<std::string>(static_cast<size_t>(lines), "check game over"))
      << "a party without an actor who can act ends the game";
}

INSTANTIATE_TEST_SUITE_P(
    Actors, PartyMembers,
    testing::Values(
        TMemberCase{{"AMemberAddedAgainStaysOnce"}, {AddMember(1)}, {1, 2}},
        TMemberCase{{"ANewMemberComesLast"}, {AddMember(4)}, {1, 2, 4}},
        TMemberCase{{"AMemberFromAVariable"}, {Line(10330, {0, kVariable, 7})}, {1, 2, 3}},
        TMemberCase{
            {"AFifthMemberIsRefused"}, {AddMember(3), AddMember(4), AddMember(5)}, {1, 2, 3, 4}},
        TMemberCase{{"RemovingTheLeaderMovesTheOtherUp"}, {RemoveMember(1)}, {2}},
        TMemberCase{{"RemovingAnActorOutsideThePartyChangesNothing"}, {RemoveMember(3)}, {1, 2}},
        TMemberCase{{"AnActorTheGameLacksIsNotAdded"}, {AddMember(99)}, {1, 2}},
        TMemberCase{{"AnUnknownOperandKindNamesNoActor"}, {Line(10330, {0, 5, 3})}, {1, 2}}),
    TCaseName());

// --- the actor commands ---

struct TActorCase : TNamedCase {
  Lines Script;
  std::function<void(TLcfgPlayerItem& aren, TLcfgPlayerItem& mira, TFakeScriptWorld& world)> Check;
};

class ActorCommands : public PartyCommands, public testing::WithParamInterface<TActorCase> {};

TEST_P(ActorCommands, ChangeTheirTargets) {
  World.NextRandom = 48;  // the top of a variance of 0 … 48
  Run(GetParam().Script);
  GetParam().Check(Aren(), Mira(), World);
  const auto variableLines = std::ranges::count_if(
      GetParam().Script, [](const TLcfEventScriptLine& line) { return line.Code == 10220; });
  EXPECT_EQ(World.Refreshes, variableLines) << "actor commands leave the pages alone";
}

std::vector<int32_t> SkillsOf(const TLcfgPlayerItem& actor) {
  return {actor.Skills.begin(), actor.Skills.end()};
}

using A = TLcfgPlayerItem;
using W = TFakeScriptWorld;

INSTANTIATE_TEST_SUITE_P(
    Actors, ActorCommands,
    testing::Values(
        // experience and levels (Aren: level 1, Mira: level 3; level 3 needs 1 500)
        TActorCase{{"ExperienceRaisesTheLevelAndTeachesItsSkillsWithMessages"},
                   {Line(10410, {kActor, 1, 0, kConstant, 1500, 1})},
                   [](A& aren, A& mira, W& world) {
                     EXPECT_EQ(aren.Level, 3);
                     EXPECT_EQ(aren.Exp, 1500);
                     EXPECT_EQ(SkillsOf(aren), (std::vector<int32_t>{kHealSkill, kFireSkill}));
                     EXPECT_EQ(world.PartyData.Hooks.Lines,
                               (std::vector<std::string>{"Aren\x82\xcdLv\x01"
                                                         "3\x01 up!",
                                                         "Fire learned", ""}));
                     EXPECT_EQ(mira.Level, 3);
                   }},
        TActorCase{{"ExperienceWithoutMessagesAddsNoLines"},
                   {Line(10410, {kActor, 1, 0, kConstant, 600, 0})},
                   [](A& aren, A&, W& world) {
                     EXPECT_EQ(aren.Level, 2);
                     EXPECT_TRUE(world.PartyData.Hooks.Lines.empty());
                   }},
        TActorCase{{"LosingExperienceLowersTheLevelOfEveryMember"},
                   {Line(10410, {kEveryMember, 0, 1, kConstant, 9999999})},
                   [](A& aren, A& mira, W&) {
                     EXPECT_EQ(aren.Level, 1);
                     EXPECT_EQ(aren.Exp, 0);
                     EXPECT_EQ(mira.Level, 1);
                     EXPECT_EQ(mira.Exp, 0);
                   }},
        TActorCase{{"LevelsRiseForEveryMemberByAVariable"},
                   {SetVar(0, 4, 4), Line(10420, {kEveryMember, 0, 0, kVariable, 4, 0})},
                   [](A& aren, A& mira, W&) {
                     EXPECT_EQ(aren.Level, 5);
                     EXPECT_EQ(aren.Exp, aren.ExpForLevel(5));
                     EXPECT_EQ(SkillsOf(aren),
                               (std::vector<int32_t>{kHealSkill, kFireSkill, kSlashSkill}));
                     EXPECT_EQ(mira.Level, 7);
                   }},
        TActorCase{{"LoweringByNinetyEightLevelsReachesLevelOne"},
                   {Line(10420, {kActor, 2, 1, kConstant, 98})},
                   [](A&, A& mira, W&) {
                     EXPECT_EQ(mira.Level, 1);
                     EXPECT_EQ(mira.Exp, 0);
                   }},
        TActorCase{{"TheActorOfAVariableIsTheTarget"},
                   {SetVar(0, 3, 2), Line(10420, {kActorOfVariable, 3, 0, kConstant, 1})},
                   [](A& aren, A& mira, W&) {
                     EXPECT_EQ(aren.Level, 1);
                     EXPECT_EQ(mira.Level, 4);
                   }},
        // parameters (Aren: max HP 110, attack 21 with the sword's 10 on top)
        TActorCase{{"RaisingMaxHpKeepsTheHitPoints"},
                   {Line(10430, {kActor, 1, 0, 0, kConstant, 50})},
                   [](A& aren, A&, W&) {
                     EXPECT_EQ(aren.MaxHp(), 160);
                     EXPECT_EQ(aren.Hp, 110);
                   }},
        TActorCase{{"LoweringMaxHpLowersTheHitPointsWithIt"},
                   {Line(10430, {kActor, 1, 1, 0, kConstant, 60})},
                   [](A& aren, A&, W&) {
                     EXPECT_EQ(aren.MaxHp(), 50);
                     EXPECT_EQ(aren.Hp, 50);
                   }},
        TActorCase{{"LoweringByTheLeastIntegerRaisesWithoutOverflow"},
                   {Line(10430, {kActor, 1, 1, 2, kConstant, INT32_MIN})},
                   [](A& aren, A&, W&) {
                     EXPECT_EQ(aren.AttackModifier, 999) << "−INT32_MIN raises, clamped";
                   }},
        TActorCase{{"LoweringAttackLowersTheModifier"},
                   {Line(10430, {kEveryMember, 0, 1, 2, kConstant, 5})},
                   [](A& aren, A& mira, W&) {
                     EXPECT_EQ(aren.BaseAttack(), 26);
                     EXPECT_EQ(mira.AttackModifier, -5);
                   }},
        // skills
        TActorCase{{"SkillsAreLearnedAndForgotten"},
                   {Line(10440, {kActor, 1, 0, kConstant, kSlashSkill}),
                    Line(10440, {kActor, 1, 1, kConstant, kHealSkill})},
                   [](A& aren, A&, W&) {
                     EXPECT_EQ(SkillsOf(aren), (std::vector<int32_t>{kSlashSkill}));
                   }},
        // equipment (Aren holds the sword, Mira the fire rod)
        TActorCase{{"ArmourGoesIntoTheSlotOfItsType"},
                   {Line(10450, {kActor, 1, 0, kConstant, kShield})},
                   [](A& aren, A&, W&) {
                     EXPECT_EQ(aren.EquipmentAt(0), kSword);
                     EXPECT_EQ(aren.EquipmentAt(1), kShield);
                   }},
        TActorCase{{"AWeaponReplacesTheFirstHandsAndTheOldOneIsHeld"},
                   {Line(10450, {kActor, 1, 0, kConstant, kGreatSword})},
                   [](A& aren, A&, W& world) {
                     EXPECT_EQ(aren.EquipmentAt(0), kGreatSword);
                     EXPECT_EQ(world.PartyData.Party.ItemCount(kSword), 1);
                   }},
        TActorCase{{"AnItemThatIsNotEquipmentIsIgnored"},
                   {Line(10450, {kEveryMember, 0, 0, kConstant, kPotion})},
                   [](A& aren, A& mira, W& world) {
                     EXPECT_EQ(aren.Equipment, (std::array<uint16_t, 5>{kSword, 0, 0, 0, 0}));
                     EXPECT_EQ(mira.Equipment, (std::array<uint16_t, 5>{kFireRod, 0, 0, 0, 0}));
                     EXPECT_EQ(world.PartyData.Party.ItemKinds(), 0);
                   }},
        TActorCase{
            {"UnequippingEverySlotReturnsTheItems"},
            {Line(10450, {kActor, 1, 0, kConstant, kShield}), Line(10450, {kEveryMember, 0, 1, 5})},
            [](A& aren, A& mira, W& world) {
              EXPECT_EQ(aren.Equipment, (std::array<uint16_t, 5>{}));
              EXPECT_EQ(mira.Equipment, (std::array<uint16_t, 5>{}));
              const TLcfgPartyInfo& party = world.PartyData.Party;
              EXPECT_EQ(party.ItemCount(kSword), 1);
              EXPECT_EQ(party.ItemCount(kShield), 1);
              EXPECT_EQ(party.ItemCount(kFireRod), 1);
            }},
        TActorCase{
            {"UnequippingOneSlotLeavesTheOthers"},
            {Line(10450, {kActor, 1, 0, kConstant, kShield}), Line(10450, {kActor, 1, 1, 0})},
            [](A& aren, A&, W&) {
              EXPECT_EQ(aren.EquipmentAt(0), 0);
              EXPECT_EQ(aren.EquipmentAt(1), kShield);
            }},
        TActorCase{{"UnequippingASlotBeyondTheFiveChangesNothing"},
                   {Line(10450, {kActor, 1, 1, 6}), Line(10450, {kActor, 1, 1, -1})},
                   [](A& aren, A&, W&) { EXPECT_EQ(aren.EquipmentAt(0), kSword); }},
        // hit points and skill points (Aren: 110 HP, 11 MP; Mira: 65 HP, 32 MP)
        TActorCase{{"DamageThatCannotKillLeavesOneHp"},
                   {Line(10460, {kEveryMember, 0, 1, kConstant, 1000, 0})},
                   [](A& aren, A& mira, W&) {
                     EXPECT_EQ(aren.Hp, 1);
                     EXPECT_EQ(mira.Hp, 1);
                     EXPECT_FALSE(aren.HasState(kDeath));
                   }},
        TActorCase{{"DamageThatMayKillLeavesZeroAndDeath"},
                   {Line(10460, {kActor, 2, 1, kConstant, 1000, 1})},
                   [](A& aren, A& mira, W&) {
                     EXPECT_EQ(mira.Hp, 0);
                     EXPECT_TRUE(mira.HasState(kDeath));
                     EXPECT_EQ(aren.Hp, 110);
                   }},
        TActorCase{{"HealingStopsAtMaxHpAndDoesNotRaiseTheDead"},
                   {Line(10460, {kActor, 2, 1, kConstant, 1000, 1}),
                    Line(10460, {kActor, 1, 1, kConstant, 100, 0}),
                    Line(10460, {kEveryMember, 0, 0, kConstant, 50})},
                   [](A& aren, A& mira, W&) {
                     EXPECT_EQ(aren.Hp, 60);
                     EXPECT_EQ(mira.Hp, 0);
                   }},
        TActorCase{
            {"MpStaysWithinZeroAndMaxMp"},
            {Line(10470, {kActor, 1, 1, kConstant, 50}), Line(10470, {kActor, 2, 1, kConstant, 10}),
             Line(10470, {kActor, 2, 0, kConstant, 100})},
            [](A& aren, A& mira, W&) {
              EXPECT_EQ(aren.Mp, 0);
              EXPECT_EQ(mira.Mp, mira.MaxMp());
            }},
        // states and recovery
        TActorCase{
            {"AStateIsInflictedOnEveryMemberAndRemovedFromOne"},
            {Line(10480, {kEveryMember, 0, 0, kPoison}), Line(10480, {kActor, 2, 1, kPoison})},
            [](A& aren, A& mira, W&) {
              EXPECT_TRUE(aren.HasState(kPoison));
              EXPECT_FALSE(mira.HasState(kPoison));
            }},
        TActorCase{{"FullRecoveryRestoresHpMpAndClearsStates"},
                   {Line(10460, {kEveryMember, 0, 1, kConstant, 1000, 1}),
                    Line(10470, {kEveryMember, 0, 1, kConstant, 1000}),
                    Line(10480, {kActor, 1, 0, kPoison}), Line(10490, {kEveryMember})},
                   [](A& aren, A& mira, W&) {
                     for (const A* actor : {&aren, &mira}) {
                       EXPECT_EQ(actor->Hp, actor->MaxHp());
                       EXPECT_EQ(actor->Mp, actor->MaxMp());
                       EXPECT_EQ(actor->TopState(), 0);
                     }
                   }},
        // simulated attacks on Aren: defence 11, spirit 16
        TActorCase{{"ASimulatedAttackSubtractsDefenceAndSpiritAndStoresTheDamage"},
                   {Line(10500, {kActor, 1, 100, 100, 100, 0, 1, 9})},
                   [](A& aren, A&, W& world) {
                     EXPECT_EQ(world.GetVariable(9), 96);  // 100 − 1100 div 400 − 1600 div 800
                     EXPECT_EQ(aren.Hp, 110 - 96);
                   }},
        TActorCase{{"ASimulatedAttackVariesByItsTenthsAroundTheDamage"},
                   {Line(10500, {kActor, 1, 100, 100, 100, 5, 1, 9})},
                   [](A&, A&, W& world) {
                     // c = 96 × 5 div 10 = 48; the draw of 0 … 48 moves it by 48 − 24
                     EXPECT_EQ(world.GetVariable(9), 120);
                   }},
        TActorCase{{"ASimulatedAttackBelowZeroDealsNothing"},
                   {Line(10500, {kActor, 1, 10, 4000, 0, 0, 1, 9})},
                   [](A& aren, A&, W& world) {
                     EXPECT_EQ(world.GetVariable(9), 0);
                     EXPECT_EQ(aren.Hp, 110);
                   }},
        TActorCase{{"ASimulatedAttackBeyondTheIntegersIsSaturatedAndKills"},
                   {Line(10500, {kActor, 1, INT32_MAX, INT32_MIN, 0, 0, 1, 9})},
                   [](A& aren, A&, W& world) {
                     EXPECT_EQ(world.GetVariable(9), INT32_MAX);
                     EXPECT_EQ(aren.Hp, 0);
                     EXPECT_TRUE(aren.HasState(kDeath));
                   }},
        TActorCase{{"ASimulatedAttackBeyondTheIntegersWithTheLargestVarianceDealsNothing"},
                   {Line(10500, {kActor, 1, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, 1, 9})},
                   [](A& aren, A&, W& world) {
                     EXPECT_EQ(world.GetVariable(9), 0);  // c div 2 far beyond the damage
                     EXPECT_EQ(aren.Hp, 110);
                   }},
        TActorCase{{"ASimulatedAttackWithAHugeVarianceNeverHeals"},
                   {Line(10460, {kActor, 1, 1, kConstant, 50, 0}),
                    Line(10500, {kActor, 1, 100, 100, 100, 1000, 1, 9})},
                   [](A& aren, A&, W& world) {
                     EXPECT_EQ(world.GetVariable(9), 0);
                     EXPECT_EQ(aren.Hp, 60);
                   }},
        TActorCase{{"ASimulatedAttackWithoutTheFlagStoresNothing"},
                   {SetVar(0, 9, 5), Line(10500, {kEveryMember, 0, 100, 0, 0, 0, 0, 9})},
                   [](A& aren, A& mira, W& world) {
                     EXPECT_EQ(world.GetVariable(9), 5);
                     EXPECT_EQ(aren.Hp, 10);
                     EXPECT_EQ(mira.Hp, 0);
                   }},
        // class and battle commands
        TActorCase{{"AClassChangeTakesTheClassCurves"},
                   {Line(1008, {kActor, 1, 1, 0, 1, 3, 0})},
                   [](A& aren, A&, W&) {
                     EXPECT_EQ(aren.ClassId, 1);
                     EXPECT_EQ(aren.MaxHp(), 220);  // the knight's 200 + 20 at level 1
                   }},
        TActorCase{{"ANegativeClassIsIgnored"},
                   {Line(1008, {kActor, 1, -3, 0, 1, 3, 0})},
                   [](A& aren, A&, W&) { EXPECT_EQ(aren.ClassId, -1); }},
        TActorCase{{"RemovingEveryBattleCommandLeavesAnEmptyList"},
                   {Line(1009, {kActor, 2, 0, 0})},
                   [](A&, A& mira, W&) {
                     EXPECT_TRUE(mira.OwnCommands);
                     EXPECT_EQ(mira.CommandAt(0), 0);
                     EXPECT_EQ(mira.CommandAt(1), -1);
                   }},
        // names and graphics
        TActorCase{{"NamesAndTitlesAreTheScriptsUntilTheyEqualTheDatabases"},
                   {Line(10610, {1}, "Bren"), Line(10620, {2}, "Sage"), Line(10610, {2}, "Mira")},
                   [](A& aren, A& mira, W& world) {
                     EXPECT_EQ(aren.GetName(), "Bren");
                     EXPECT_EQ(mira.GetTitle(), "Sage");
                     EXPECT_EQ(mira.NameOverride, kFromDataBase);
                     EXPECT_EQ(world.HeroGraphicRefreshes, 0);
                   }},
        TActorCase{{"AGraphicChangeDressesTheHeroAgain"},
                   {Line(10630, {1, 3, 1}, "Knight")},
                   [](A& aren, A&, W& world) {
                     EXPECT_EQ(aren.GetCharSet(), "Knight");
                     EXPECT_EQ(aren.GetCharSetIndex(), 3);
                     EXPECT_EQ(aren.GetCharSetFlags(), 3);
                     EXPECT_EQ(world.HeroGraphicRefreshes, 1);
                   }},
        TActorCase{{"AFaceChangeIsTheActorsFace"},
                   {Line(10640, {2, 5}, "Sages")},
                   [](A& aren, A& mira, W&) {
                     EXPECT_EQ(mira.GetFace(), "Sages");
                     EXPECT_EQ(mira.GetFaceIndex(), 5);
                     EXPECT_EQ(aren.GetFace(), "Hero");
                   }}),
    TCaseName());

TEST_F(PartyCommands, EveryMemberOfAnEmptyPartyIsNoOne) {
  Run({RemoveMember(1), RemoveMember(2), Line(10460, {kEveryMember, 0, 1, kConstant, 50, 0}),
       Line(10490, {kEveryMember})});
  EXPECT_EQ(Aren().Hp, 110);
  EXPECT_EQ(Mira().Hp, 65);
}

TEST_F(PartyCommands, ActorCommandsCheckForTheGameOverOnceAfterAllTheirTargets) {
  Run({Line(10460, {kEveryMember, 0, 1, kConstant, 1000, 1})});
  EXPECT_EQ(World.SceneCalls, std::vector<std::string>{"check game over"});
  World.SceneCalls.clear();
  Run({RemoveMember(1), RemoveMember(2), Line(10490, {kEveryMember}),
       Line(10450, {kActor, 1, 0, kConstant, kPotion})});
  EXPECT_EQ(World.SceneCalls, std::vector<std::string>(2, "check game over"))
      << "an empty party and an item that is not equipment change no one";
}

TEST_F(PartyCommands, AnActorTheGameLacksRaisesTheActorTablesMessage) {
  ExpectError(Line(10460, {kActor, 99, 1, kConstant, 5, 0}), "無効な主人公が指定されました。");
  ExpectError(Line(10450, {kActorOfVariable, 3, 1, 5}), "無効な主人公が指定されました。");
  ExpectError(Line(10610, {0}, "Nobody"), "無効な主人公が指定されました。");
}

// A state outside the table raises before the first member changes; so does an unknown item.
TEST_F(PartyCommands, AStateOrItemTheTableLacksRaisesItsMessageBeforeAnyChange) {
  Aren().AddState(kPoison);
  const std::vector<uint16_t> states = Aren().StateCounters;
  ExpectError(Line(10480, {kEveryMember, 0, 0, 0}), "無効な状態が指定されました。");
  ExpectError(Line(10480, {kEveryMember, 0, 0, 99}), "無効な状態が指定されました。");
  ExpectError(Line(10480, {kEveryMember, 0, 1, 99}), "無効な状態が指定されました。");
  ExpectError(Line(10450, {kEveryMember, 0, 0, kConstant, 99}), "無効なアイテムが指定されました。");
  EXPECT_EQ(Aren().StateCounters, states);
  EXPECT_EQ(Aren().Hp, 110);
  EXPECT_EQ(Aren().EquipmentAt(0), kSword);
}

// A second weapon goes into the free second hand of an actor who carries two, unless one of the
// two needs both hands.
TEST_F(PartyCommands, ASecondWeaponFillsTheSecondHandOfATwoWeaponActor) {
  struct {
    const char* Name;
    bool TwoWeapons;
    int32_t Second;
    std::array<uint16_t, 5> Equipment;
  } const cases[] = {
      {"two weapons", true, kSword, {kSword, kSword, 0, 0, 0}},
      {"one weapon", false, kSword, {kSword, 0, 0, 0, 0}},
      {"two-handed", true, kGreatSword, {kGreatSword, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Aren().Clear();
    Aren().TwoWeapons = c.TwoWeapons;
    Run({Line(10450, {kActor, 1, 0, kConstant, c.Second})});
    EXPECT_EQ(Aren().Equipment, c.Equipment) << c.Name;
  }
}

}  // namespace
}  // namespace zenval
