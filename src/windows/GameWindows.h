#pragma once

// The base of every in-game window: a grid of items with a blinking cursor, scrolling by whole
// rows with a short slide, opening and closing with a vertical squash; and the gold and help
// windows built on it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/Rect.h"
#include "graphics/AuroraSheet.h"
#include "input/MultiInput.h"
#include "windows/GR_System.h"

namespace zenval {

// What a window reads from the rest of the game, so that each window can run alone.
struct TWindowContext {
  explicit TWindowContext(TLcfSystemGraphic& system) : System(system) {}
  TLcfSystemGraphic& System;
  std::function<TInputSet()> Repeated = [] { return TInputSet{0}; };
  std::function<void()> PlayCursorSound = [] {};
  int Scene = 0;                    // the game-system state's scene number
  bool CompactRows = false;         // the battle layout's compact rows
  bool TranslucentWindows = false;  // the database's translucent-window option
  bool NoBackground = false;        // the game-system option that hides the background
  std::function<int64_t()> Gold = [] { return int64_t{0}; };
  std::string CurrencyUnit;
};

class TLcfWindow {
 public:
  explicit TLcfWindow(TWindowContext& context);
  virtual ~TLcfWindow() = default;
  TLcfWindow(const TLcfWindow&) = delete;
  TLcfWindow& operator=(const TLcfWindow&) = delete;

  virtual Rect GetItemRect(int index) const;
  virtual Rect GetContentRect(int index) const;
  virtual void DrawItem(int x, int y, int index);
  virtual void ScrollDown();
  virtual void ScrollUp();
  virtual void MoveCursor();
  virtual void ComposeScrolled();
  virtual void CustomMoveCursor();
  virtual void Create();
  virtual void Refresh();
  virtual void Close();
  virtual void StartClose();
  virtual void Update();
  virtual void Draw(TAuroraBoard& board);
  virtual void DrawText(int x, int y, std::string_view text, int color, bool immediate);

  // Sizes beyond the screen's reach are cut to kMaxSide before anything is sized.
  void Setup(int x, int y, int width, int height, bool animate);
  void Open(int x, int y, int width, int height, bool animate);
  // Bounded to 1 … kMaxColumns and 0 … kMaxItems; set before Setup or Refresh.
  void SetColumns(int columns);
  void SetItemCount(int count);
  bool IsVisible() const { return Surface.Width() > 0; }
  bool IsReady() const { return IsVisible() && CloseStep == 0 && OpenStep == 8; }
  void ComposeItem(int index, bool withCursor);
  void SetIndex(int index);
  void ScrollTo(int row);
  void SetCursorVisible(bool visible);
  void SetActive(bool active);
  bool IsSliding() const { return ScrollOffset != 0; }

  static constexpr int kMaxSide = 640;
  static constexpr int kMaxColumns = 64;
  static constexpr int kMaxItems = 10000;
  static constexpr int kOpenSteps = 8;

  int Columns = 1;
  TAuroraSheet Surface;
  TAuroraSheet Backdrop;
  TAuroraSheet Contents;
  int X = 0, Y = 0, Width = 0, Height = 0;
  int ColumnWidth = 0;
  int RowHeight = 16;
  int VisibleRows = 0;
  int ItemLeft = 8;
  int ItemTop = 8;
  int ItemWidth = 0;
  int ItemHeight = 16;
  int ItemCount = 0;
  int Index = 0;
  int TopRow = 0;
  int ScrollOffset = 0;
  bool CursorVisible = false;
  bool Active = false;
  int BlinkCount = 0;
  int OpenStep = 0;
  int CloseStep = 0;
  int FrameCounter = 0;
  TAuroraSheet Translucent;
  int LineTop = 8;
  int LineSpacing = 16;
  bool NoBackground = false;
  bool CustomMove = false;

 protected:
  TWindowContext& Context;

 private:
  void SizeSheets();
  // The item's row band in the ring of Contents, full width.
  Rect RingRow(int row) const;
  void DrawRow(int row);
  Rect SquashedRect() const;
  void DrawArrows(TAuroraBoard& board) const;
};

class TLcfGoldWindow : public TLcfWindow {
 public:
  using TLcfWindow::TLcfWindow;
  void Refresh() override;
  void Update() override;
};

class TLcfHelpWindow : public TLcfWindow {
 public:
  using TLcfWindow::TLcfWindow;
  void SetText(std::string_view text);
  const std::string& Text() const { return Text_; }
  void Refresh() override;
  void Close() override;

 private:
  std::string Text_;
};

}  // namespace zenval
