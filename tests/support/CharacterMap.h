#pragma once

// A small map for the characters' tests: two tile layers of one chipset whose passage bytes a
// test sets, characters that walk where they are told, and the game around them as plain
// fields, so that movement runs frame by frame without a display, audio or the field scene.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/LD_ChipSet.h"
#include "world/LGD_Character.h"

namespace zenval {

// Lower and upper tiles of the test map: chip 18 (tile 5000) and upper chip 0 (tile 10000)
// everywhere, both open on every side unless a test changes their bytes.
inline constexpr int32_t kFloorTile = 5000;
inline constexpr int32_t kOpenUpperTile = 10000;
// Upper chip 1: closed on every side.
inline constexpr int32_t kWallTile = 10001;

// Answers the scripted draws in order, and fails on any draw beyond them.
class TScriptedRandom final : public IRandom {
 public:
  int Random(int n) override {
    if (Draws.empty()) {
      ADD_FAILURE() << "a draw of " << n << " beyond the script";
      return 0;
    }
    const int draw = Draws.front();
    Draws.pop_front();
    EXPECT_LT(draw, n);
    return draw;
  }
  std::deque<int> Draws;
};

class TTestMap final : public TCharacterMap {
 public:
  explicit TTestMap(int32_t width = 20, int32_t height = 15, bool wrapX = false, bool wrapY = false)
      : Chips(1), Width_(width), Height_(height), WrapX_(wrapX), WrapY_(wrapY) {
    Lower.assign(static_cast<size_t>(width * height), kFloorTile);
    Upper.assign(static_cast<size_t>(width * height), kOpenUpperTile);
    Chips.LowerPassage.fill(15);
    Chips.UpperPassage.fill(15);
    Chips.UpperPassage[1] = 0;
  }

  int32_t Width() const override { return Width_; }
  int32_t Height() const override { return Height_; }
  bool WrapsX() const override { return WrapX_; }
  bool WrapsY() const override { return WrapY_; }
  int32_t LowerTile(int32_t x, int32_t y) const override { return Lower[Cell(x, y)]; }
  int32_t UpperTile(int32_t x, int32_t y) const override { return Upper[Cell(x, y)]; }
  const TLcfChipSetItem* ChipSet() const override { return &Chips; }
  int32_t BushDepthOf(int32_t terrain) const override {
    const auto it = BushDepths.find(terrain);
    return it == BushDepths.end() ? 0 : it->second;
  }
  int32_t DisplayX() const override { return ViewX; }
  int32_t DisplayY() const override { return ViewY; }
  size_t CharacterCount() const override { return Characters.size(); }
  TLcfgCharacter& Character(size_t index) override { return *Characters.at(index); }
  size_t EventCount() const override { return Events; }
  TLcfgCharacter& Hero() override { return *HeroCharacter; }
  IRandom& Random() override { return Draws; }
  bool InterpreterIdle() const override { return Idle; }
  bool MessageKeepsEventsMoving() const override { return KeepMoving; }
  void SetSwitch(int32_t id, bool value) override {
    Switches[id] = value;
    if (OnSwitch) OnSwitch();
  }
  void PlaySound(const TLcfSound& sound) override { Sounds.push_back(sound.Name); }
  void PrepareCharSet(const std::string& name) override { CharSets.push_back(name); }

  void SetUpper(int32_t x, int32_t y, int32_t tile) { Upper[Cell(x, y)] = tile; }
  void SetLower(int32_t x, int32_t y, int32_t tile) { Lower[Cell(x, y)] = tile; }
  // One frame of the field: nobody has updated, then everybody updates in order.
  void Frame() {
    ClearUpdated();
    UpdateCharacters();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  TLcfChipSetItem Chips;
  std::vector<int32_t> Lower;
  std::vector<int32_t> Upper;
  std::map<int32_t, int32_t> BushDepths;
  int32_t ViewX = 0;
  int32_t ViewY = 0;
  std::vector<TLcfgCharacter*> Characters;
  size_t Events = 0;
  TLcfgCharacter* HeroCharacter = nullptr;
  TScriptedRandom Draws;
  bool Idle = true;
  bool KeepMoving = false;
  std::map<int32_t, bool> Switches;
  std::function<void()> OnSwitch;
  std::vector<std::string> Sounds;
  std::vector<std::string> CharSets;

 private:
  size_t Cell(int32_t x, int32_t y) const { return static_cast<size_t>(y * Width_ + x); }

  int32_t Width_;
  int32_t Height_;
  bool WrapX_;
  bool WrapY_;
};

// A character that decides its moves as a test says: it runs its forced route, then its own
// route (if any), then steps in the held direction (if any), and notes in Log when it decided.
class TTestCharacter final : public TLcfgCharacter {
 public:
  TTestCharacter(int32_t id, TCharacterMap& map) : TLcfgCharacter(id, map) {}

  void DecideMove() override {
    if (Log) Log->push_back(Id());
    RunForcedRoute();
    if (OwnRoute && !ForcedRouteActive) RunRoute(*OwnRoute, RouteIndex, false);
    if (Held) Step(*Held);
  }

  std::optional<uint8_t> Held;
  const TLcfMoveRoute* OwnRoute = nullptr;
  int32_t RouteIndex = 0;
  std::vector<int32_t>* Log = nullptr;
};

// The parameters of a set-move-route command holding these commands (none with parameters).
inline std::vector<int32_t> RouteParams(std::initializer_list<int32_t> codes) {
  return std::vector<int32_t>(codes);
}

}  // namespace zenval
