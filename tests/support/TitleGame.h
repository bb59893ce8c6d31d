#pragma once

// A small game that reaches its title and game-over screens — a database naming the window
// skin, the title and game-over pictures, the title music and the system sounds and holding the
// three title commands and a chipset; the pictures as PNG; a map tree with the party's start
// on an empty map — and a headless run of it that records, frame by frame, what the player saw
// and heard.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/Cadenza.h"
#include "common/FileIo.h"
#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "graphics/AuroraPng.h"
#include "support/HeadlessForm.h"
#include "support/PlayerRun.h"
#include "support/RecordingAudio.h"
#include "windows/SkinSample.h"

namespace zenval {

// Text colour c of the skin is a solid cell of this index + c, so that drawn text shows its
// colour in its pixels.
inline constexpr uint8_t kTitleColorIndex = 100;
// Command texts of 8, 12 and 4 bytes: "New Game", つづきから。 and 終了.
inline const std::string kTitleNewGame = "New Game";
inline const std::string kTitleContinue = "\x82\xc2\x82\xc3\x82\xab\x82\xa9\x82\xe7\x81\x42";
inline const std::string kTitleEnd = "\x8f\x49\x97\xb9";

inline Image8 TitleSkin() {
  Image8 skin = SampleSkin();
  for (int color = 0; color < 20; ++color) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x)
        At(skin, 16 * (color % 10) + x, 48 + 16 * (color / 10) + y) = kTitleColorIndex + color;
    }
  }
  return skin;
}

// A 320 × 240 picture whose neighbouring pixels differ, `salt` telling two apart.
inline Image8 TitlePicture(int salt) {
  Image8 image = Blank8(320, 240);
  for (int i = 0; i < 256; ++i) {
    image.Palette[i * 4] = static_cast<uint8_t>(i * salt);
    image.Palette[i * 4 + 1] = static_cast<uint8_t>(i);
    image.Palette[i * 4 + 2] = static_cast<uint8_t>(255 - i);
  }
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) At(image, x, y) = static_cast<uint8_t>((x * 3 + y * salt) % 256);
  }
  return image;
}
inline const Image8& TitleScreen() {
  static const Image8 image = TitlePicture(5);
  return image;
}
inline const Image8& GameOverScreen() {
  static const Image8 image = TitlePicture(11);
  return image;
}

inline uint16_t To565(uint32_t red, uint32_t green, uint32_t blue) {
  return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}

// The picture as the board shows it at full brightness.
inline std::vector<uint16_t> Shown565(const Image8& image) {
  std::vector<uint16_t> pixels;
  for (const uint8_t index : image.Pixels) {
    const uint8_t* rgb = &image.Palette[index * 4];
    pixels.push_back(To565(rgb[0], rgb[1], rgb[2]));
  }
  return pixels;
}

inline void WriteTitleGame(const TempFolder& game) {
  game.Write("ZENVAL_RT.ini", "[ZENVAL_RT]\r\nFullPackageFlag=1\r\n");
  TLcfMapTree tree;
  tree.ItemById(1).Name = "MAP0001";
  tree.TreeOrder = {1};
  tree.StartPosition.PartyMap = 1;
  tree.SaveToFile(game.File(kMapTreeFileName));
  TLcfMap().SaveToFile(game.File(MapFileName(1)));

  TLcfDataBase dataBase;
  dataBase.ChipSets.ItemById(1).Name = "Plain";
  TLcfSystem& system = dataBase.System;
  system.SystemName = "Skin";
  system.TitleName = "Title";
  system.GameOverName = "GameOver";
  system.TitleMusic.Name = "Title";
  system.CursorSound.Name = "Cursor";
  system.DecisionSound.Name = "Decide";
  system.BuzzerSound.Name = "Buzzer";
  dataBase.Vocabulary.Text(114) = kTitleNewGame;
  dataBase.Vocabulary.Text(115) = kTitleContinue;
  dataBase.Vocabulary.Text(117) = kTitleEnd;
  dataBase.SaveToFile(game.File(kDataBaseFileName));

  WriteGameFile(game, "System", "Skin.png", WritePng(TitleSkin()));
  WriteGameFile(game, "Title", "Title.png", WritePng(TitleScreen()));
  WriteGameFile(game, "GameOver", "GameOver.png", WritePng(GameOverScreen()));
  const std::vector<uint8_t> riff = {'R', 'I', 'F', 'F'};
  WriteGameFile(game, "Music", "Title.wav", riff);
  for (const char* sound : {"Cursor.wav", "Decide.wav", "Buzzer.wav"})
    WriteGameFile(game, "Sound", sound, riff);
}

// Brightness levels of a fade: `count` frames from `start` by `step`, held within 0 … 100.
inline std::vector<int> Ramp(int start, int step, int count) {
  std::vector<int> levels;
  for (int i = 0; i < count; ++i) levels.push_back(std::clamp(start + step * i, 0, 100));
  return levels;
}

// The title game played headless with the runtime's arguments; the audio is recorded.
class TTitleRun {
 public:
  // writeGame puts the game into the folder, the title game unless a test changes it.
  explicit TTitleRun(std::vector<std::string> arguments = {},
                     const std::function<void(const TempFolder&)>& writeGame = WriteTitleGame)
      : Headless(writeGame, std::move(arguments)) {
    RecordAudioInstead(Calls);
  }

  // The key goes down so that the frame loop's pass after wait `frame` reads it as newly
  // pressed (it reaches the game in the wait after the one that sends it).
  void Hold(const std::string& key, uint64_t frame) { Keys[frame - 1].push_back({key, true}); }
  // As Hold, and the key comes up two waits later.
  void Tap(const std::string& key, uint64_t frame) {
    Hold(key, frame);
    Keys[frame + 1].push_back({key, false});
  }
  // The picture presented by wait `frame` is kept in Shown.
  void Keep(uint64_t frame) { Kept.insert(frame); }

  // Plays until wait `lastFrame` or until the game ends by itself; the exit code.
  int Run(uint64_t lastFrame) {
    TFormLcfGameMain& form = *Headless.Form;
    return Headless.Run([&, lastFrame](uint64_t frame) {
      LastFrame = frame;
      Brightness[frame] = form.Draw->Board().Brightness();
      Scene[frame] = form.SaveData->System.Scene;
      CallsBy[frame] = Calls.size();
      if (Kept.count(frame)) Shown[frame] = Headless.Shown();
      for (const auto& [key, down] : Keys[frame]) Headless.Key(key, down);
      if (OnFrame) OnFrame(frame);
      return frame < lastFrame;
    });
  }

  // The brightness recorded at waits first … last.
  std::vector<int> Levels(uint64_t first, uint64_t last) const {
    std::vector<int> levels;
    for (uint64_t frame = first; frame <= last; ++frame) levels.push_back(Brightness.at(frame));
    return levels;
  }
  // The position of the first recorded call that is `call`; Calls.size() when there is none.
  size_t Find(const std::string& call) const {
    return std::find(Calls.begin(), Calls.end(), call) - Calls.begin();
  }
  std::string SoundCall(const std::string& name) const {
    return "sound " + Headless.Game.File("Sound/" + name + ".wav");
  }

  // The recording players refer to it until the form closes the audio.
  std::vector<std::string> Calls;
  THeadlessForm Headless;
  std::map<uint64_t, std::vector<std::pair<std::string, bool>>> Keys;
  std::set<uint64_t> Kept;
  std::function<void(uint64_t)> OnFrame;
  uint64_t LastFrame = 0;
  std::map<uint64_t, int> Brightness;
  std::map<uint64_t, int> Scene;
  std::map<uint64_t, size_t> CallsBy;  // calls recorded by the end of each wait
  std::map<uint64_t, std::vector<uint16_t>> Shown;
};

}  // namespace zenval
