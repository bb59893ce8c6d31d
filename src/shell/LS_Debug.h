#pragma once

// The debug scene of test plays (F9 on the map): every switch and variable the database names,
// in pages of a hundred ids in ten ranges of ten. Decide toggles a switch, or opens a variable
// in an editor that turns its sign and digits one by one. Where the browser stood is kept
// between visits, also across a restart.

#include <cstdint>
#include <string>

#include "scenes/GameScenes.h"
#include "windows/GameWindows.h"

namespace zenval {

// What the scene keeps between visits.
struct TDebugPlace {
  enum : uint8_t { kSwitches = 0, kVariables = 1 };
  uint8_t Mode = kSwitches;
  // The hundred-page × 10 + the range within it, for switches and for variables.
  int32_t SwitchPos = 0;
  int32_t VariablePos = 0;
  int32_t RightIndex = 0;

  int32_t& Pos() { return Mode == kSwitches ? SwitchPos : VariablePos; }
};

// The ten ranges of the page.
class TLcfDebugLeftWindow : public TLcfWindow {
 public:
  TLcfDebugLeftWindow(TWindowContext& context, TDebugPlace& place)
      : TLcfWindow(context), Place_(place) {}
  void Setup();
  void Refresh() override;

 private:
  TDebugPlace& Place_;
};

// The ten ids of the range with their names and values.
class TLcfDebugRightWindow : public TLcfWindow {
 public:
  TLcfDebugRightWindow(TWindowContext& context, TGameContext& game, TDebugPlace& place)
      : TLcfWindow(context), Game_(game), Place_(place) {}
  void Setup();
  void Refresh() override;

 private:
  TGameContext& Game_;
  TDebugPlace& Place_;
};

// A variable's value as a sign and seven digits, each changed with Up and Down.
class TLcfDebugValueWindow : public TLcfWindow {
 public:
  explicit TLcfDebugValueWindow(TWindowContext& context) : TLcfWindow(context) {}
  void Setup();
  void Refresh() override;
  void Update() override;
  // "+0000123" for 123.
  std::string Text() const;

  int32_t Value = 0;
};

class TLcfDebugScene : public TLcfScene {
 public:
  explicit TLcfDebugScene(TGameContext& game);
  void Reset() override;
  void Update() override;
  void Draw() override;

  TDebugPlace Place;
  TLcfDebugLeftWindow LeftWindow;
  TLcfDebugRightWindow RightWindow;
  TLcfDebugValueWindow ValueWindow;

 private:
  // How many switches or variables the database names.
  int32_t Limit(uint8_t mode) const;
  void UpdateRanges();
  void UpdateIds();
  void UpdateValue();
  // Pages through the ranges, from the last page of one mode to the first of the other.
  void NextPage();
  void PreviousPage();
  void Leave();

  bool Started = false;
};

}  // namespace zenval
