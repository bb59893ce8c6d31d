#pragma once

// The save and load screen: fifteen slot windows under a help line, scrolled three at a time.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenes/GameScenes.h"
#include "windows/GameWindows.h"
#include "world/SaveData.h"

namespace zenval {

// One slot: its number, and when it holds a game the leader's name, level and hit points and
// the party's faces. A single item, so the blinking cursor never moves inside it.
class TLcfSaveFileWindow : public TLcfWindow {
 public:
  explicit TLcfSaveFileWindow(TWindowContext& context);

  // Opens the window at (0, 0) with the slot as the header shows it; the number is greyed
  // out when loading an empty slot.
  void Fill(int slot, const TLcfgSaveHeader& header, bool saving, const TLcfVocabulary& vocabulary,
            TResourceLookup& resources);
  void Refresh() override;
  // The window and, once it is visible, its faces.
  void Draw(TAuroraBoard& board) override;

  double SaveTime = 0;
  bool HoldsGame = false;

  static constexpr int kFaceCount = 4;

 private:
  bool Enabled_ = false;
  std::string Label_;
  std::string LeaderName_;
  std::string LevelLabel_;
  std::string HpLabel_;
  int32_t LeaderLevel_ = 0;
  int32_t LeaderHp_ = 0;
  std::array<TAuroraSheet, kFaceCount> Faces_;
};

class TLcfSaveFileScene : public TLcfScene {
 public:
  explicit TLcfSaveFileScene(TGameContext& game);

  void Reset() override;
  void Update() override;
  void Draw() override;

  static constexpr int kSlotHeight = 64;
  static constexpr int kSlotsTop = 40;
  static constexpr int kScrollStep = 8;
  static constexpr int kLastTopSlot = kSaveSlotCount - 2;

  // What the scene was called for, taken from the context's calls when it starts.
  TSaveFileRequest Request;

  bool Started = false;
  int Cursor = 1;
  int TopSlot = 1;
  int ScrollOffset = 0;
  int BlinkCounter = 0;
  TLcfHelpWindow HelpWindow;

  const TLcfSaveFileWindow& SlotWindow(int slot) const { return *Slots_[slot - 1]; }

 private:
  void Start();
  // The slot the cursor starts on: the last one saved, or when loading the newest save.
  int FirstCursor() const;
  void Select(int slot);
  void MoveCursor();
  // True when the scene ended.
  bool Decide();
  bool SaveGame();
  void LoadGame();
  void Cancel();
  void EndScene();
  TLcfSaveFileWindow& SlotWindow(int slot) { return *Slots_[slot - 1]; }

  std::vector<std::unique_ptr<TLcfSaveFileWindow>> Slots_;
};

}  // namespace zenval
