#include "shell/GameMain.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/HeadlessPlatform.h"
#include "support/PlayerRun.h"

namespace zenval {
namespace {

// Expects channels already reduced to 5, 6 and 5 bits; a larger value would spill into its
// neighbour.
uint16_t Pack565(int r, int g, int b) {
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// A scene whose behaviour each test chooses.
class ProbeScene : public TLcfScene {
 public:
  using TLcfScene::TLcfScene;
  // Clearing Started makes OnStart run again at the next Update, so a restarted scene behaves like
  // a new one.
  void Reset() override {
    TLcfScene::Reset();
    ++Resets;
    Started = false;
  }
  void Update() override {
    if (!Started) {
      Started = true;
      if (OnStart) OnStart();
    }
    if (OnUpdate) OnUpdate();
  }
  void Draw() override {
    ++Draws;
    if (Paint) Paint(Display.Board());
  }
  std::function<void()> OnStart;
  std::function<void()> OnUpdate;
  std::function<void(TAuroraBoard&)> Paint;
  bool Started = false;
  int Resets = 0;
  int Draws = 0;
};

// Runs the game headless, keeping the first pixel of the picture shown at each frame.
class GameMainTest : public ::testing::Test {
 protected:
  // Form is built from Platform and Game's path, so both must be declared before it. The two data
  // files are written before FormCreate and FormShow run.
  GameMainTest() : Form(Platform, HeadlessLine(), Game.Path()) {
    TLcfMapTree().SaveToFile(Game.File(kMapTreeFileName));
    TLcfDataBase().SaveToFile(Game.File(kDataBaseFileName));
    Form.FormCreate();
    Form.FormShow();
  }

  static TCommandLine HeadlessLine() {
    TCommandLine line;
    line.Headless = true;
    line.Seed = 1;
    return line;
  }

  ProbeScene& Probe(uint8_t number) {
    auto scene = std::make_unique<ProbeScene>(*Form.Game);
    ProbeScene& probe = *scene;
    Form.Scenes->Replace(number, std::move(scene));
    return probe;
  }

  void KeyAt(uint64_t frame, PlatformEventType type, KeyCode key) {
    PlatformEvent event;
    event.Type = type;
    event.Key = key;
    Events[frame].push_back(event);
  }

  // Plays until the frame given, then closes the window.
  int PlayUntil(uint64_t lastFrame) {
    PlatformEvent quit;
    quit.Type = PlatformEventType::Quit;
    Events[lastFrame].push_back(quit);
    // The pixel is stored before the events of that frame go in, so a key scheduled for frame 40
    // can change the picture from frame 41 at the earliest.
    Form.Draw->OnFrameWaited = [this](uint64_t frame) {
      Shown[frame] = Form.Draw->LastPresented()[0];
      for (const PlatformEvent& event : Events[frame]) Platform.InjectEvent(event);
    };
    return Form.RunMessageLoop();
  }

  TempFolder Game;
  THeadlessPlatform Platform;
  TFormLcfGameMain Form;
  std::map<uint64_t, std::vector<PlatformEvent>> Events;
  std::map<uint64_t, uint16_t> Shown;
};

// Sets full brightness itself, so the pixel reads 0xFFFF without any fade having run.
void PaintWhite(TAuroraBoard& board) {
  board.SetBrightness(100);
  board.FillRect(Rect(0, 0, kBoardWidth, kBoardHeight), 0xFFFFFF);
}

TEST_F(GameMainTest, F12RestartsAfterTheKeyIsReleasedAndTwentyMoreFrames) {
  ProbeScene& title = Probe(kSceneTitle);
  ProbeScene& debug = Probe(kSceneDebug);
  title.Paint = PaintWhite;
  KeyAt(40, PlatformEventType::KeyDown, vk::F12);
  KeyAt(60, PlatformEventType::KeyUp, vk::F12);
  EXPECT_EQ(PlayUntil(90), 0);

  for (uint64_t frame = 1; frame <= 90; ++frame) {
    // Black during the start's 20 frames, and from the press until 20 frames after the
    // release (seen at wait 61).
    const bool black = frame <= 20 || (frame >= 41 && frame <= 81);
    EXPECT_EQ(Shown[frame], black ? 0x0000 : 0xFFFF) << "frame " << frame;
  }
  EXPECT_EQ(title.Resets, 2);
  EXPECT_EQ(debug.Resets, 0) << "a restart leaves the debug scene alone";
}

TEST_F(GameMainTest, FadeInByThreePresentsThirtyFourFrames) {
  ProbeScene& title = Probe(kSceneTitle);
  TAuroraSheet sheet;
  sheet.SetSize(kBoardWidth, kBoardHeight);
  sheet.SetPaletteEntry(1, 200, 100, 50);
  sheet.FillRect(sheet.GetBounds(), 1);
  sheet.UpdateColors();
  title.Paint = [&](TAuroraBoard& board) { board.Draw(0, 0, sheet, sheet.GetBounds()); };
  title.OnStart = [&] { title.FadeIn(3); };
  PlayUntil(60);

  // The colour 200, 100, 50 is 25, 25, 6 in 5, 6 and 5 bits. Brightness rises by 3 a frame: k = 1
  // gives 25 * 3 / 100 = 0, still black, and k = 33 gives 99 percent, or 24, 24, 5. The 34th step
  // would be 102 and stops at 100, which is the full colour 0xCB26 on frame 54.
  for (uint64_t k = 1; k <= 33; ++k) {
    const int b = static_cast<int>(3 * k);
    EXPECT_EQ(Shown[20 + k], Pack565(25 * b / 100, 25 * b / 100, 6 * b / 100)) << "k " << k;
  }
  EXPECT_EQ(Shown[54], 0xCB26);
  EXPECT_EQ(Shown[55], 0xCB26);
}

TEST_F(GameMainTest, AKeyHeldThroughAFadeIsForgottenAndALaterPressReachesTheSceneOnce) {
  ProbeScene& title = Probe(kSceneTitle);
  title.OnStart = [&] { title.FadeIn(10); };  // the waits of frames 21 to 30
  std::map<uint64_t, bool> decided;
  // FadeIn waits its frames inside OnStart, so this runs for the first time after the fade, in the
  // same Update.
  title.OnUpdate = [&] { decided[Form.Draw->FramesWaited()] = Form.Input->Triggered(ibDecide); };
  constexpr KeyCode kZ = vk::LetterA + 25;
  KeyAt(24, PlatformEventType::KeyDown, kZ);
  KeyAt(40, PlatformEventType::KeyUp, kZ);
  // Return is not released before the end, so the single press counted below also shows that
  // holding a key does not trigger it again.
  KeyAt(45, PlatformEventType::KeyDown, vk::Return);
  PlayUntil(60);

  int presses = 0;
  for (const auto& [frame, decide] : decided) {
    if (frame < 45) {
      EXPECT_FALSE(decide) << "frame " << frame;
    }
    presses += decide;
  }
  EXPECT_EQ(decided.begin()->first, 30u);  // the fade's own update, after its flush
  EXPECT_EQ(presses, 1);
}

TEST_F(GameMainTest, ASceneChangeRunsTheNewSceneAtOnceWithoutDrawingTheOld) {
  ProbeScene& title = Probe(kSceneTitle);
  ProbeScene& gameOver = Probe(kSceneGameOver);
  uint64_t titleStart = 0;
  uint64_t gameOverStart = 0;
  int frameCountAtChange = 0;
  title.OnStart = [&] {
    titleStart = Form.Draw->FramesWaited();
    frameCountAtChange = Form.SaveData->System.FrameCount;
    Form.SaveData->System.Scene = kSceneGameOver;
  };
  gameOver.OnStart = [&] {
    gameOverStart = Form.Draw->FramesWaited();
    EXPECT_EQ(Form.SaveData->System.FrameCount, frameCountAtChange + 1);
  };
  PlayUntil(30);
  EXPECT_EQ(titleStart, 20u);
  EXPECT_EQ(gameOverStart, 20u);
  EXPECT_EQ(title.Draws, 0);
  EXPECT_GT(gameOver.Draws, 0);
}

TEST_F(GameMainTest, TheFieldTypesAndDrawsTheMessageWindowEveryFrame) {
  Form.SaveData->System.Scene = kSceneField;
  Form.Windows->Scene = kSceneField;
  TLcfMessageWindow& message = *Form.MessageWindow;
  message.WasOpen = true;  // no opening animation
  message.Start();
  message.AddLine("ABCD");
  TLcfScene& field = Form.Scenes->Field;
  field.Update();  // the first update also fades the field in
  field.Update();
  EXPECT_TRUE(message.TextDone());
  // The empty game has no window skin: paint the window's surface white to see it drawn.
  message.Surface.SetPaletteEntry(1, 255, 255, 255);
  message.Surface.UpdateColors();
  message.Surface.FillRect(message.Surface.GetBounds(), 1);
  TAuroraBoard& board = Form.Draw->Board();
  board.Clear();
  field.Draw();
  // The window stands at the bottom, over the board's lower rows.
  bool drawn = false;
  for (int x = 0; x < 320 && !drawn; ++x) drawn = board.ScanLine(200)[x] != 0;
  EXPECT_TRUE(drawn);
}

TEST_F(GameMainTest, EveryNamedSceneAnswersToItsNumberAndNoOtherNumberSelectsAScene) {
  const TScenes& scenes = *Form.Scenes;
  const std::pair<uint8_t, const TLcfScene*> named[] = {
      {kSceneField, &scenes.Field},   {kSceneMenu, &scenes.Menu},
      {kSceneBattle, &scenes.Battle}, {kSceneShop, &scenes.Shop},
      {kSceneName, &scenes.Name},     {kSceneSaveFile, &scenes.SaveFile},
      {kSceneTitle, &scenes.Title},   {kSceneGameOver, &scenes.GameOver},
      {kSceneDebug, &scenes.Debug},
  };
  for (const auto& [number, scene] : named) EXPECT_EQ(scenes.ByNumber(number), scene) << +number;
  EXPECT_EQ(scenes.ByNumber(kSceneCount), nullptr);
  EXPECT_EQ(scenes.ByNumber(255), nullptr);
}

TEST_F(GameMainTest, TheStateDumpNamesFrameSceneDisplaySwitchesVariablesAndEncoding) {
  PlayUntil(25);
  Form.SaveData->System.SetSwitch(2, true);
  Form.SaveData->System.SetSwitch(3, false);
  Form.SaveData->System.SetVariable(4, -7);
  EXPECT_EQ(
      Form.DumpState(),
      "{\n  \"frame\": 25,\n"
      "  \"display\": {\"mode\": \"fullscreen\", \"zoom\": true, \"fast_forward\": false},\n"
      "  \"input\": {\"held\": [], \"pressed\": [], \"repeated\": []},\n"
      "  \"scene\": 6,\n  \"switches\": {\"2\": true},\n  \"variables\": {\"4\": -7},\n"
      "  \"party\": [{\"id\": 1, \"name\": \"\", \"level\": 1, \"exp\": 0, \"hp\": 1, "
      "\"maxhp\": 1, \"sp\": 0, \"maxsp\": 0, \"states\": [], \"equipment\": [0, 0, 0, 0, 0]}],\n"
      "  \"gold\": 0,\n  \"items\": {},\n"
      "  \"timers\": [{\"seconds\": 0, \"frames\": 0, \"active\": false, \"visible\": false, "
      "\"battle\": false}, {\"seconds\": 0, \"frames\": 0, \"active\": false, \"visible\": "
      "false, \"battle\": false}],\n"
      "  \"interpreter\": {\"running\": false, \"event\": 0, \"line\": 0, \"depth\": 0},\n"
      "  \"message\": {\"open\": false, \"lines\": []},\n"
      "  \"encoding\": {\"name\": \"932\", \"source\": \"detected\"}\n}\n");
}

}  // namespace
}  // namespace zenval
