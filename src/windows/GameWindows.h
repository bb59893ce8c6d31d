#pragma once

// The base of every in-game window: a grid of items with a blinking cursor, scrolling by whole
// rows with a short slide, opening and closing with a vertical squash; and the gold and help
// windows built on it.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/JsonObject.h"
#include "common/Rect.h"
#include "data/LD_System.h"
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

// One line of an item or skill list: what it lists, its name and description, the number
// beside the name (the count held or the MP cost) and whether it can be used now.
struct TListEntry {
  int32_t Id = 0;
  std::string Name;
  std::string Description;
  int32_t Number = 0;
  bool Enabled = true;
};

// A two-column list of items or skills with a help line over the screen that describes the
// one selected. Whoever sets it up gives the entries, so that the list knows nothing of the
// party.
class TLcfListWindow : public TLcfWindow {
 public:
  explicit TLcfListWindow(TWindowContext& context);
  // The id at Index; 0 for an empty list.
  int32_t Selected() const;
  // Moves the cursor to the entry of id, if listed.
  void Select(int32_t id);
  // The selected entry's description, or nothing past the entries.
  void UpdateHelp();
  void Update() override;
  void Draw(TAuroraBoard& board) override;
  void Close() override;

  TLcfHelpWindow HelpWindow;
  std::vector<TListEntry> Entries;

 protected:
  // The help line at the top, then the list at place, with the cursor active.
  void SetupList(std::vector<TListEntry> entries, const Rect& place);
  // The name, and the number in format 120 pixels right of it, in colour 0, or 3 when the
  // entry cannot be used.
  void DrawEntry(int x, int y, int index, const char* numberFormat);
};

// The party's items with the count of each.
class TLcfItemWindow : public TLcfListWindow {
 public:
  using TLcfListWindow::TLcfListWindow;
  void Setup(std::vector<TListEntry> items, const Rect& place);
  int32_t SelectedItem() const { return Selected(); }
  void DrawItem(int x, int y, int index) override;
};

// What the line over a skill list shows of its actor.
struct TActorLine {
  std::string Name;
  std::string LevelLabel, HpLabel, MpLabel;
  std::string State;
  int StateColor = 0;
  int32_t Level = 0, Hp = 0, MaxHp = 0, Mp = 0, MaxMp = 0;
  int HpColor = 0, MpColor = 0;
};

// One actor's skills with the MP each costs, under a line with the actor's name, level,
// condition, HP and MP.
class TLcfSkillWindow : public TLcfListWindow {
 public:
  explicit TLcfSkillWindow(TWindowContext& context);
  // The menu's layout: the actor line at (0, 32), the list below it.
  void SetupInMenu(const TActorLine& actor, std::vector<TListEntry> skills);
  int32_t SelectedSkill() const { return Selected(); }
  void SelectSkill(int32_t id) { Select(id); }
  void DrawItem(int x, int y, int index) override;
  void Update() override;
  void Draw(TAuroraBoard& board) override;
  void Close() override;

  TLcfWindow ActorWindow;
};

// Queued text lines that the interpreter and the battle move into the message window; an empty
// line ends a page.
class TLcfMessagePool {
 public:
  void Add(std::string text) { Lines_.push_back(std::move(text)); }
  int Count() const { return static_cast<int>(Lines_.size()); }
  void Clear() { Lines_.clear(); }
  // The oldest line, removed; an empty text when the pool is empty.
  std::string TakeFirst();

 private:
  std::deque<std::string> Lines_;
};

// The game-system settings that place and dress a message.
struct TMessageOptions {
  int Transparent = 0;  // 1: no frame and no background
  int Position = 2;     // 0 top, 1 middle, 2 bottom
  bool AvoidHero = false;
  bool FaceRight = false;
};

// What the message window reads beyond any window's context.
struct TMessageContext {
  std::function<TInputSet()> Triggered = [] { return TInputSet{0}; };
  // Test play with Shift held: waits are skipped and lines appear at once.
  std::function<bool()> Fast = [] { return false; };
  std::function<int32_t(int32_t)> Variable = [](int32_t) { return int32_t{0}; };
  std::function<void(int32_t, int32_t)> SetVariable = [](int32_t, int32_t) {};
  // The name of actor n; for 0 that of the party's first member, empty without one. A missing
  // actor raises the actor table's error.
  std::function<std::string(int32_t)> ActorName = [](int32_t) { return std::string(); };
  std::function<void(ESystemSound)> PlaySound = [](ESystemSound) {};
  std::function<TMessageOptions()> Options = [] { return TMessageOptions{}; };
  // The face sheet while a face is shown, else nothing.
  std::function<TAuroraSheet*()> Face = []() -> TAuroraSheet* { return nullptr; };
  std::function<int()> HeroScreenY = [] { return 0; };
};

// The one window of game text: up to four lines typed out with inline control codes, then a key
// wait, choices or a number input.
class TLcfMessageWindow : public TLcfWindow {
 public:
  static constexpr int kMaxLines = 4;
  static constexpr int kMaxDigits = 9;

  TLcfMessageWindow(TWindowContext& context, TMessageContext& message);

  void Start();
  // The one-line box of the battle.
  void StartLine();
  // Substitutes the variable, thin-space and actor-name codes; false (and nothing added) when four
  // lines are held already.
  bool AddLine(std::string_view text);
  void AddChoice(std::string_view text);
  // Start, then the pool's next page: its lines up to four, an empty line ending the page once
  // a line is held (empty lines before are dropped). With no line the window closes and the
  // result is false.
  bool StartPage(TLcfMessagePool& pool);
  int LineCount() const { return static_cast<int>(Lines.size()); }
  void ShowGold();
  // Every line typed, and no key wait in the middle.
  bool TextDone() const { return LineIndex >= LineCount(); }

  void Close() override;
  void StartClose() override;
  void Update() override;
  void Draw(TAuroraBoard& board) override;
  // "message": open, the text typed so far as UTF-8, the choice cursor, the number entered.
  void DumpState(TJsonObject& dump) const;

  TLcfGoldWindow GoldWindow;
  std::vector<std::string> Lines;
  int LineIndex = 0;
  int CharPos = 0;
  int PenX = 0;
  int Position = 0;
  int Color = 0;
  int Speed = 1;
  int Wait = 0;
  bool WaitKey = false;
  bool NoEndWait = false;
  // 0: the choices cannot be cancelled; n: Cancel answers choice n − 1.
  int ChoiceCancel = 0;
  // Receives the answer; Close drops it, so an answer never reaches a script that has gone.
  std::function<void(int)> ChoiceResult;
  int NumberValue = 0;
  int NumberDigits = 0;  // 0: no number input; used bounded to 1 … kMaxDigits
  int NumberVariable = 0;
  bool GoldCheck = false;
  int64_t GoldRequired = 0;
  bool WasOpen = false;

 private:
  void ClearText(int speed);
  bool FaceShown() const;
  bool FaceLeft() const;
  // Types on until the frame's typing stops.
  void Type();
  // Handles the control code at CharPos; false when typing stops for the frame.
  bool RunControlCode(const std::string& line);
  // Draws the piece at CharPos and moves past it; true at the end of the line.
  bool TypePiece(const std::string& line, int& length);
  void EndLine();
  void StartNumberInput();
  void UpdateNumberInput(TInputSet triggered);
  void UpdateChoices(TInputSet triggered);
  void DrawDigits();
  int Digits() const;
  void Answer(int choice);

  TMessageContext& Message_;
  bool FastCode_ = false;  // set by \> until the end of the line
  bool Fast_ = false;
  bool NumberInput_ = false;
  std::vector<std::string> Shown_;  // what has been typed of each line, for the dump
};

}  // namespace zenval
