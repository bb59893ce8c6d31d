#pragma once

// The main menu: the command column with the gold and the party beside it, the row change, the
// party order, saving through the save screen and ending the game.

#include <array>
#include <cstdint>
#include <string>

#include "graphics/AuroraSheet.h"
#include "scenes/GameScenes.h"
#include "windows/GameWindows.h"

namespace zenval {

class TLcfgPartyInfo;

// The party beside the commands: each member's name, title, level, state, HP, MP and
// experience in a 58-pixel block, the face moved right for a member in the back row.
class TLcfMenuStatusWindow1 : public TLcfWindow {
 public:
  TLcfMenuStatusWindow1(TWindowContext& context, TGameContext& game);
  void Setup();
  void Draw(TAuroraBoard& board) override;

 private:
  TGameContext& Game;
  std::array<TAuroraSheet, 4> Faces;
};

// The party order: members picked one by one into the new order, the last pick undone by
// Cancel, and the order confirmed or started again.
class TLcfSortWindow : public TLcfWindow {
 public:
  TLcfSortWindow(TWindowContext& context, TGameContext& game);
  void Setup();
  void Close() override;
  void Update() override;
  void Draw(TAuroraBoard& board) override;

  TLcfWindow NewOrderWindow;
  TLcfWindow ConfirmWindow;
  bool Done = false;
  int PickCount = 0;
  std::array<int32_t, 4> Remaining{};   // the actor at each party position, 0 once picked
  std::array<int32_t, 4> NewOrder{};    // the actors in the order picked
  std::array<int32_t, 4> PickedFrom{};  // the party position of each pick

 private:
  void ResetPicks();
  void RefreshLists();
  void UpdateConfirm();
  void UpdatePicks();
  void DrawNames();

  TGameContext& Game;
};

// The question whether to end the game, with yes and no below it, each as wide as its texts.
class TLcfEndWindow : public TLcfWindow {
 public:
  TLcfEndWindow(TWindowContext& context, TGameContext& game);
  void Setup();
  void Close() override;
  void Update() override;
  void Draw(TAuroraBoard& board) override;

  TLcfWindow QuestionWindow;

 private:
  TGameContext& Game;
};

class TLcfMenuScene : public TLcfScene {
 public:
  // The screens of the menu.
  enum : int {
    kModeCommands = 0,
    kModeEnd = 7,
    kModeOrder = 9,
  };
  // The most commands that fit the 240-pixel screen beside the end-game line.
  static constexpr int kMaxCommands = 13;

  explicit TLcfMenuScene(TGameContext& game);
  void Reset() override;
  void Update() override;
  void Draw() override;

  // The commands shown: the database's count, no more than its list holds, within
  // 0 … kMaxCommands.
  int CommandCount() const;

  bool Started = false;
  int Mode = kModeCommands;
  TLcfWindow CommandWindow;
  TLcfGoldWindow GoldWindow;
  TLcfMenuStatusWindow1 StatusWindow;
  TLcfEndWindow EndWindow;
  TLcfSortWindow SortWindow;

 private:
  void Begin();
  void ComposeCommands();
  int32_t CommandCode(int position) const;
  bool IsEnabled(int32_t code) const;
  const std::string& CommandText(int32_t code) const;
  void ClearToBackground();
  void ReturnToMain();
  void LeaveMenu(double fadeStep);
  void UpdateCommands();
  void DecideCommand();
  void DecideMember();
  void ChangeRow(int member);
  void OpenOrder();
  void UpdateOrder();
  void OpenEnd();
  void UpdateEnd();
  TLcfgPartyInfo& Party() const;
};

}  // namespace zenval
