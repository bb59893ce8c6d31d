// The debug scene played headless: F9 on the map in test play opens it; paging through the
// switches and on into the variables; toggling a switch; editing a variable digit by digit;
// coming back where it was left.

#include "shell/LS_Debug.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "scenes/SceneNumber.h"
#include "shell/Scenes.h"
#include "support/HeadlessForm.h"
#include "support/TitleGame.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

// 250 switches and 30 variables, named.
void WriteDebugGame(const TempFolder& game) {
  WriteTitleGame(game);
  TLcfDataBase dataBase;
  dataBase.LoadFromFile(game.File(kDataBaseFileName));
  for (int32_t id = 1; id <= 250; ++id) dataBase.Switches.ItemById(id).Name = "S";
  for (int32_t id = 1; id <= 30; ++id) dataBase.Variables.ItemById(id).Name = "V";
  dataBase.SaveToFile(game.File(kDataBaseFileName));
}

// Starts a new game on its first update and goes to the scene.
class TStarter : public TLcfBlankScene {
 public:
  TStarter(TFormLcfGameMain& form, uint8_t scene)
      : TLcfBlankScene(*form.Game), Form(form), Scene(scene) {}
  void Update() override {
    Form.SaveData->NewGame();
    Form.SaveData->System.Scene = Scene;
  }
  TFormLcfGameMain& Form;
  uint8_t Scene;
};

class TDebugRun {
 public:
  explicit TDebugRun(uint8_t startScene = kSceneDebug,
                     std::vector<std::string> arguments = {"TestPlay"})
      : Headless(WriteDebugGame, std::move(arguments)), StartScene(startScene) {
    Headless.Form->Scenes->Replace(kSceneTitle,
                                   std::make_unique<TStarter>(*Headless.Form, startScene));
  }

  TLcfDebugScene& Debug() { return Headless.Form->Scenes->Debug; }
  TLcfgSystem& System() { return Headless.Form->SaveData->System; }

  // The keys one every 6 frames once the game has reached its first scene and settled;
  // atEachKey sees the game before each key and once at the end.
  void Play(const std::vector<std::string>& keys, const std::function<void(int)>& atEachKey = {}) {
    std::deque<std::string> queue(keys.begin(), keys.end());
    int step = 0;
    std::string up;
    uint64_t start = 0;
    Headless.Run([&](uint64_t frame) {
      if (frame > 5000) return false;
      if (start == 0) {
        // The map fades in; the debug scene shows at once.
        const bool shown =
            StartScene == kSceneDebug || Headless.Form->Draw->Board().Brightness() == 100;
        if (System().Scene == StartScene && shown) start = frame + 10;
        return true;
      }
      if (frame < start) return true;
      if ((frame - start) % 6 == 2 && !up.empty()) Headless.Key(std::exchange(up, ""), false);
      if ((frame - start) % 6 != 0) return true;
      if (atEachKey) atEachKey(step);
      ++step;
      if (queue.empty()) return false;
      up = queue.front();
      queue.pop_front();
      Headless.Key(up, true);
      return true;
    });
  }

  THeadlessForm Headless;
  const uint8_t StartScene;
};

TEST(DebugScene, PagesRunThroughTheSwitchesIntoTheVariablesAndBack) {
  TDebugRun run;
  std::vector<std::pair<uint8_t, int32_t>> places;
  run.Play({"Right", "Right", "Right", "Left", "Left", "Down", "Left"},
           [&](int) { places.emplace_back(run.Debug().Place.Mode, run.Debug().Place.Pos()); });
  const std::vector<std::pair<uint8_t, int32_t>> expected = {
      {0, 0},            // switches 1 … 100
      {0, 10},           // 101 … 200
      {0, 20},           // 201 … 300
      {1, 0},            // the variables' only page
      {0, 20},           // back to the switches' last page
      {0, 10}, {0, 11},  // the second range: switches 111 … 120
      {0, 1},            // the first page keeps the range
  };
  EXPECT_EQ(places, expected);
}

TEST(DebugScene, DecideTogglesASwitchAndEditsAVariableDigitByDigit) {
  TDebugRun run;
  const std::vector<std::string> sevenLefts(7, "Left");
  std::vector<std::string> keys = {"Return", "Down",   "Return", "Escape", "Left", "Return",
                                   "Down",   "Return", "Up",     "Up",     "Up"};
  keys.insert(keys.end(), sevenLefts.begin(), sevenLefts.end());
  keys.insert(keys.end(), {"Down", "Return", "Escape", "Escape"});
  run.Play(keys, [&](int step) {
    if (step == 5) run.System().SetVariable(3, 5);
  });
  EXPECT_FALSE(run.System().GetSwitch(1));
  EXPECT_TRUE(run.System().GetSwitch(2)) << "the second line toggled";
  // Variable 3 from 5: Up three times on the last digit gives 8; then the sign turned.
  EXPECT_EQ(run.System().GetVariable(3), -8);
  EXPECT_EQ(run.System().Scene, kSceneField) << "Escape from the ranges leaves";
  EXPECT_EQ(run.Debug().Place.RightIndex, 2);
  EXPECT_EQ(run.Debug().Place.Mode, TDebugPlace::kVariables);
}

TEST(DebugScene, ADigitTurnsWithoutCarryingAndTheSignOfNothingIsNothing) {
  TDebugRun run;
  std::vector<std::string> keys = {"Left", "Return", "Return", "Up", "Return", "Return"};
  keys.insert(keys.end(), 7, "Left");
  keys.insert(keys.end(), {"Down", "Return"});
  std::vector<int32_t> values;
  run.Play(keys, [&](int step) {
    if (step == 0) run.System().SetVariable(1, 9);
    values.push_back(run.System().GetVariable(1));
  });
  EXPECT_EQ(values[5], 0) << "9 turned up is 0";
  EXPECT_EQ(values.back(), 0);
  EXPECT_EQ(run.Debug().ValueWindow.Text(), "+0000000");
}

TEST(DebugScene, F9OnTheMapOpensItOnlyInTestPlay) {
  for (const bool testPlay : {true, false}) {
    TDebugRun run(kSceneField,
                  testPlay ? std::vector<std::string>{"TestPlay"} : std::vector<std::string>{});
    std::vector<uint8_t> scenes;
    run.Play({"F9"}, [&](int) { scenes.push_back(run.System().Scene); });
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], kSceneField);
    EXPECT_EQ(scenes[1], testPlay ? kSceneDebug : kSceneField) << testPlay;
  }
}

}  // namespace
}  // namespace zenval
