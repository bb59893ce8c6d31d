// Common events and pages in the whole program: a parallel common event steps once every field
// frame, a save made while one waits resumes it where it waited, and a variable that a script
// sets selects the page whose sprite the map shows.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/DataBaseObj.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_Map.h"
#include "graphics/AuroraPng.h"
#include "support/CommonEventGame.h"
#include "support/HeadlessForm.h"
#include "support/PlayerRun.h"
#include "support/PngDecode.h"
#include "support/TitleGame.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

using Json = nlohmann::json;

TLcfEventScriptLine Line(int32_t code, std::vector<int32_t> params = {}) {
  return TLcfEventScriptLine{code, 0, "", std::move(params)};
}

// The title game whose common event 1 runs the script in parallel.
void WriteParallelGame(const TempFolder& game, const std::vector<TLcfEventScriptLine>& script) {
  WriteCommonEventGame(game, kCommonEventParallel, script);
}

// v1 += 1, v2 := value, v3 += 1 … as control-variable lines.
TLcfEventScriptLine AddTo(int32_t variable, int32_t value) {
  return Line(10220, {0, variable, 0, 1, 0, value});
}
TLcfEventScriptLine SetTo(int32_t variable, int32_t value) {
  return Line(10220, {0, variable, 0, 0, 0, value});
}

int32_t Variable(const Json& dump, int id) {
  const Json& variables = dump["variables"];
  const std::string key = std::to_string(id);
  return variables.contains(key) ? variables[key].get<int32_t>() : 0;
}

// A new game from frame 30; the map has faded in long before frame 200.
TEST(CommonEventGameTest, AParallelCommonEventCountingFramesShowsNAfterNFieldFrames) {
  TempFolder game;
  WriteParallelGame(game, {AddTo(1, 1), Line(0)});
  game.Write("script.txt", "30 tap Return\n200 dump before.json\n260 dump after.json\n261 quit\n");
  const PlayerResult result = RunPlayer(
      {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
      game.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const Json before = Json::parse(game.Read("before.json"));
  const Json after = Json::parse(game.Read("after.json"));
  ASSERT_EQ(before["scene"], 0) << before.dump();
  EXPECT_GT(Variable(before, 1), 0);
  EXPECT_EQ(Variable(after, 1) - Variable(before, 1), 60) << "one step in each of 60 frames";
}

// The common event counts v1 up, waits a second and then counts v2 up, for ever.
const std::vector<TLcfEventScriptLine> kCountAndWait = {AddTo(1, 1), Line(11410, {10}), AddTo(2, 1),
                                                        Line(0)};

TEST(CommonEventGameTest, ASaveMadeWhileAParallelCommonEventWaitsLoadsAndResumesIt) {
  const auto writeGame = [](const TempFolder& game) { WriteParallelGame(game, kCountAndWait); };
  std::vector<uint8_t> save;
  int32_t savedWait = 0;
  {
    THeadlessForm form(writeGame, {"TestPlay", "HideTitle"});
    TLcfgSaveData& state = *form.Form->SaveData;
    form.Run([&](uint64_t frame) {
      if (frame == 30) form.Key("Return", true);
      if (frame == 32) form.Key("Return", false);
      const TLcfgBaseScripter& scripter = state.CommonEvents.Find(1)->Scripter;
      if (state.System.GetVariable(1) != 1 || scripter.WaitFrames != 30) return frame < 400;
      savedWait = scripter.WaitFrames;
      state.Save(1);
      save = form.Game.ReadBytes("Save01.lsd");
      return false;
    });
  }
  ASSERT_EQ(savedWait, 30) << "saved half-way through the wait";

  // Continue, the only slot: the script goes on where it waited instead of counting v1 again.
  THeadlessForm form(
      [&](const TempFolder& game) {
        writeGame(game);
        game.Write("Save01.lsd", std::string(save.begin(), save.end()));
      },
      {"TestPlay", "HideTitle"});
  TLcfgSaveData& state = *form.Form->SaveData;
  std::optional<int32_t> loadedWait, loadedLine, v1WhenV2Counted;
  form.Run([&](uint64_t frame) {
    if (frame == 40 || frame == 50 || frame == 110) form.Key(frame == 40 ? "Down" : "Return", true);
    if (frame == 42 || frame == 52 || frame == 112)
      form.Key(frame == 42 ? "Down" : "Return", false);
    const TLcfgBaseScripter& scripter = state.CommonEvents.Find(1)->Scripter;
    if (!loadedWait && state.System.GetVariable(1) == 1) {
      loadedWait = scripter.WaitFrames;
      loadedLine = scripter.IsRunning() ? scripter.Top()->LineIndex : -1;
    }
    if (state.System.GetVariable(2) == 1) {
      v1WhenV2Counted = state.System.GetVariable(1);
      return false;
    }
    return frame < 600;
  });
  EXPECT_EQ(loadedWait, 30);
  EXPECT_EQ(loadedLine, 2) << "the line after the wait";
  EXPECT_EQ(v1WhenV2Counted, 1);
}

// A sprite sheet whose every pixel is palette entry 1, full red, green or blue.
std::vector<uint8_t> OpaqueCharSet(int channel) {
  Image8 image = Blank8(288, 256);
  image.Palette[4 + channel] = 255;
  std::fill(image.Pixels.begin(), image.Pixels.end(), uint8_t{1});
  return WritePng(image);
}

// Event 1 at (5, 5) shows "Red" on page 1 and "Blue" on page 2, which wants v1 > 5; a parallel
// common event sets v1. The sprite covers x 76 … 99, y 64 … 95 of the screen.
TEST(CommonEventGameTest, AVariableSelectedPageShowsTheOtherPagesSpriteInAScreenshot) {
  const struct {
    int32_t Value;
    uint16_t Shown;
  } cases[] = {{5, 0xF800}, {6, 0x001F}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    TempFolder game;
    WriteParallelGame(game, {SetTo(1, c.Value), Line(11410, {100}), Line(0)});
    WriteGameFile(game, "CharSet", "Red.png", OpaqueCharSet(0));
    WriteGameFile(game, "CharSet", "Blue.png", OpaqueCharSet(2));
    TLcfMap map;
    TLcfEventItem& event = map.Events.ItemById(1);
    event.X = event.Y = 5;
    event.Pages.ItemById(1).CharSetName = "Red";
    TLcfEventPageItem& second = event.Pages.ItemById(2);
    second.CharSetName = "Blue";
    second.Condition.Flags = TLcfEventCondition::kVariable;
    second.Condition.Variable = 1;
    second.Condition.Compare = 3;  // greater
    second.Condition.Value = 5;
    map.SaveToFile(game.File(MapFileName(1)));
    game.Write("script.txt", "30 tap Return\n200 shot page.png\n201 quit\n");
    const PlayerResult result = RunPlayer(
        {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
        game.Path());
    ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
    int width = 0, height = 0;
    const std::vector<uint16_t> shot = Decode565(game.ReadBytes("page.png"), width, height);
    ASSERT_EQ(shot.size(), 320u * 240u);
    EXPECT_EQ(shot[80 * 320 + 88], c.Shown);
  }
}

}  // namespace
}  // namespace zenval
