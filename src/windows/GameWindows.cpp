#include "windows/GameWindows.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "scenes/SceneNumber.h"

namespace zenval {
namespace {

// Sheets hold the skin's palette indices, so they need its colours as well. The copy is made when
// SizeSheets runs; a skin loaded later does not reach the sheets until the next Setup.
void CopyPalette(TAuroraSheet& sheet, const TAuroraSheet& skin) {
  for (int i = 0; i < 256; ++i) {
    const uint8_t* entry = &skin.Palette()[i * 4];
    sheet.SetPaletteEntry(static_cast<uint8_t>(i), entry[0], entry[1], entry[2]);
  }
  sheet.UpdateColors();
}

void Blank(TAuroraSheet& sheet, int width, int height) {
  sheet.SetSize(width, height);
  sheet.FillRect(sheet.GetBounds(), 0);
}

}  // namespace

TLcfWindow::TLcfWindow(TWindowContext& context) : Context(context) {
  Surface.SetTransparent(true);
  Contents.SetTransparent(true);
}

// The item's place on Surface, counted from TopRow. It starts 4 pixels left of the text and is 8
// wider, which leaves a margin for the cursor.
Rect TLcfWindow::GetItemRect(int index) const {
  const int left = index % Columns * ColumnWidth + ItemLeft - 4;
  const int top = (index / Columns - TopRow) * RowHeight + ItemTop;
  return Rect::Sized(left, top, ItemWidth + 8, ItemHeight);
}

// The item's place in the ring of Contents, which does not depend on TopRow: with 4 visible rows
// and one column, item 6 is in slot 6 % 5 = 1.
Rect TLcfWindow::GetContentRect(int index) const {
  const int left = index % Columns * ColumnWidth + ItemLeft - 4;
  const int top = index / Columns % (VisibleRows + 1) * RowHeight + ItemTop;
  return Rect::Sized(left, top, ItemWidth + 8, ItemHeight);
}

void TLcfWindow::DrawItem(int, int, int) {}

Rect TLcfWindow::RingRow(int row) const {
  return Rect::Sized(0, row % (VisibleRows + 1) * RowHeight + ItemTop, Width, RowHeight);
}

void TLcfWindow::DrawRow(int row) {
  // The slot may still hold the row that last used it.
  Contents.FillRect(RingRow(row), 0);
  for (int column = 0; column < Columns; ++column) {
    const int item = row * Columns + column;
    if (item >= ItemCount) break;
    const Rect rect = GetContentRect(item);
    DrawItem(rect.Left + 4, rect.Top, item);
  }
}

void TLcfWindow::ScrollDown() {
  // The row below the view falls into the ring's one spare slot, so drawing it leaves the visible
  // rows intact. The offset then starts a full row back, so the picture begins where it stood and
  // slides from there.
  DrawRow(TopRow + VisibleRows);
  ++TopRow;
  ScrollOffset = -RowHeight;
}

void TLcfWindow::ScrollUp() {
  DrawRow(TopRow - 1);
  --TopRow;
  ScrollOffset = RowHeight;
}

void TLcfWindow::MoveCursor() {
  const TInputSet pulse = Context.Repeated();
  const auto pressed = [pulse](TInputButton button) { return (pulse & InputBit(button)) != 0; };
  if (ItemCount <= 0) return;  // an empty list keeps its index, and never divides by zero
  if (Columns > 1) {
    // Down also works from the last full row when a shorter row follows out of view: with 7 items,
    // 2 columns and 3 visible rows, index 5 goes to 6, as 2 * 3 < 7. Once that row is in view,
    // index 5 stays.
    if (pressed(ibDown) &&
        (Index < ItemCount - Columns || Columns * (TopRow + VisibleRows) < ItemCount)) {
      Index = std::min(ItemCount - 1, Index + Columns);
    }
    if (pressed(ibUp) && Index >= Columns) Index = std::max(0, Index - Columns);
    if (pressed(ibRight)) Index = std::min(ItemCount - 1, Index + 1);
    if (pressed(ibLeft)) Index = std::max(0, Index - 1);
  } else if (CustomMove) {
    CustomMoveCursor();
  } else if (VisibleRows < ItemCount) {
    // A list longer than the view stops at its ends, while one that fits wraps round.
    if (pressed(ibDown)) Index = std::min(ItemCount - 1, Index + 1);
    if (pressed(ibUp)) Index = std::max(0, Index - 1);
  } else {
    if (pressed(ibDown)) Index = (Index + 1) % ItemCount;
    if (pressed(ibUp)) Index = (Index + ItemCount - 1) % ItemCount;
  }
  // CustomMoveCursor may have left a negative index.
  Index = std::max(Index, 0);
  if (Index < TopRow * Columns) {
    ScrollUp();
  } else if (Index >= (TopRow + VisibleRows) * Columns) {
    ScrollDown();
  }
}

void TLcfWindow::ComposeScrolled() {
  Surface.CopyFrom(0, 0, Backdrop, Backdrop.GetBounds());
  const Rect area = Rect::Sized(0, ItemTop, Width, VisibleRows * RowHeight);
  // The rows just above and just below the view share one ring slot. ScrollOffset brings at most
  // one of them into the area, and clipping drops the other.
  for (int row = std::max(0, TopRow - 1); row <= TopRow + VisibleRows; ++row) {
    const Rect source = RingRow(row);
    const int top = ItemTop + (row - TopRow) * RowHeight - ScrollOffset;
    const Rect shown = Rect::Sized(0, top, Width, RowHeight).Intersect(area);
    if (shown.IsEmpty()) continue;
    // The part cut off at the top has to be skipped in the source too: with rows of 16, ItemTop 8
    // and offset -12, the row above starts at 4, so its first 4 lines are left out.
    const int skip = shown.Top - top;
    Surface.CopyFrom(0, shown.Top, Contents,
                     Rect::Sized(0, source.Top + skip, Width, shown.Height()));
  }
}

void TLcfWindow::CustomMoveCursor() {}

void TLcfWindow::Create() {
  // Setup keeps the column count, so a value from an earlier use has to be reset here.
  Columns = 1;
  for (TAuroraSheet* sheet : {&Surface, &Backdrop, &Contents, &Translucent}) sheet->SetSize(0, 0);
}

void TLcfWindow::Refresh() {
  Surface.CopyFrom(0, 0, Backdrop, Backdrop.GetBounds());
  Contents.FillRect(Contents.GetBounds(), 0);
  const int first = TopRow * Columns;
  for (int item = first; item < first + VisibleRows * Columns; ++item) {
    if (item < ItemCount) {
      const Rect rect = GetContentRect(item);
      DrawItem(rect.Left + 4, rect.Top, item);
    }
    ComposeItem(item, false);
  }
}

void TLcfWindow::Close() {
  CursorVisible = false;
  Active = false;
  OpenStep = 0;
  CloseStep = 0;
  for (TAuroraSheet* sheet : {&Surface, &Backdrop, &Contents, &Translucent}) sheet->SetSize(0, 0);
}

void TLcfWindow::StartClose() {
  if (!IsVisible()) return;
  // Repaints the items without the cursor, so that it does not shrink along with the window.
  Refresh();
  CursorVisible = false;
  Active = false;
  OpenStep = 0;
  CloseStep = 1;
}

void TLcfWindow::Update() {
  ++FrameCounter;
  if (CloseStep >= 1 && CloseStep < kOpenSteps) {
    ++CloseStep;
  } else if (OpenStep >= 1 && OpenStep < kOpenSteps) {
    ++OpenStep;
  }
  if (CloseStep == kOpenSteps) {
    // OpenStep is not 0 when Setup ran during the closing; the window then keeps its sheets and
    // goes on to open.
    if (OpenStep == 0) Close();
    CloseStep = 0;
  }
  if (!IsReady() || !CursorVisible) return;
  if (!IsSliding()) {
    if (Active) {
      const int old = Index;
      MoveCursor();
      if (Index != old) {
        Context.PlayCursorSound();
        // Wipes the cursor off the item it left; the zero count makes the next lines draw it at
        // the new one at once.
        ComposeItem(old, false);
        BlinkCount = 0;
      }
    }
    if (BlinkCount % 10 == 0) ComposeItem(Index, true);
    ++BlinkCount;
    return;
  }
  // Moves 4 pixels an update and stops exactly at 0: a row of 16 or of 15 takes four updates. The
  // cursor cannot move meanwhile.
  ScrollOffset = ScrollOffset < 0 ? std::min(0, ScrollOffset + 4) : std::max(0, ScrollOffset - 4);
  if (!IsSliding()) {
    ComposeScrolled();
    BlinkCount = 0;
    ComposeItem(Index, false);
  }
}

Rect TLcfWindow::SquashedRect() const {
  double ratio = 0.5;  // also the last step of closing
  if (CloseStep >= 1 && CloseStep < kOpenSteps) {
    ratio = CloseStep / 7.0 * 0.5;
  } else if (OpenStep >= 1) {
    ratio = (1 - (OpenStep - 1) / 7.0) * 0.5;
  }
  // Cut from the top and the bottom alike: a window 64 high at OpenStep 4 has the ratio 4 / 7 *
  // 0.5, so 18 lines go on each side and 28 remain.
  const int shrink = static_cast<int>(Height * ratio);
  return Rect(X, Y + shrink, X + Width, Y + Height - shrink);
}

void TLcfWindow::DrawArrows(TAuroraBoard& board) const {
  if (FrameCounter / 20 % 2 != 0) return;
  const int left = X + Width / 2 - 8;
  if (TopRow > 0) Context.System.DrawUpArrow(board, left, Y);
  if ((TopRow + VisibleRows) * Columns < ItemCount) {
    Context.System.DrawDownArrow(board, left, Y + Height - 8);
  }
}

void TLcfWindow::Draw(TAuroraBoard& board) {
  if (!IsVisible()) return;
  if (IsSliding()) ComposeScrolled();
  // A fully squashed window shows nothing but its arrows, which keep the full window's places
  // on every frame.
  const Rect dest = SquashedRect();
  if (!dest.IsEmpty()) {
    if (!NoBackground) board.StretchDraw(dest, Translucent, Translucent.GetBounds());
    board.StretchDraw(dest, Surface, Surface.GetBounds());
  }
  DrawArrows(board);
}

void TLcfWindow::DrawText(int x, int y, std::string_view text, int color, bool immediate) {
  Context.System.DrawText(Contents, x, y, text, color);
  // Only with TopRow 0 do the visible rows have the same coordinates in Contents and on Surface.
  // The area starts 2 lines down, where glyphs begin, and its 13 lines and extra column take in
  // the shadow.
  if (immediate && TopRow == 0) {
    const Rect area = Rect::Sized(x, y + 2, 6 * static_cast<int>(text.size()) + 1, 13);
    Surface.CopyFrom(area.Left, area.Top, Contents, area);
  }
}

void TLcfWindow::SetColumns(int columns) {
  // At least 1, because the layout divides by Columns.
  Columns = std::clamp(columns, 1, kMaxColumns);
}

void TLcfWindow::SetItemCount(int count) {
  ItemCount = std::clamp(count, 0, kMaxItems);
}

void TLcfWindow::Setup(int x, int y, int width, int height, bool animate) {
  X = x;
  Y = y;
  Width = std::clamp(width, 0, kMaxSide);
  Height = std::clamp(height, 0, kMaxSide);
  const bool compact = Context.Scene == kSceneBattle && Context.CompactRows;
  RowHeight = compact ? 15 : 16;
  ItemTop = compact ? 3 : 8;
  ItemHeight = compact ? 14 : 16;
  ItemLeft = 8;
  ColumnWidth = Width / Columns;
  ItemWidth = ColumnWidth - 16;
  // The 16 pixels are the frame's top and bottom: a height of 80 gives 4 rows.
  VisibleRows = std::max(0, (Height - 16) / RowHeight);
  ItemCount = VisibleRows;
  Index = TopRow = ScrollOffset = 0;
  CursorVisible = Active = false;
  BlinkCount = FrameCounter = 0;
  LineTop = 8;
  LineSpacing = 16;
  NoBackground = Context.NoBackground;
  SizeSheets();
  OpenStep = animate ? 1 : kOpenSteps;
  // A close that was started but not yet advanced by Update is dropped, so the window opens
  // straight away.
  if (CloseStep == 1) CloseStep = 0;
}

void TLcfWindow::SizeSheets() {
  TLcfSystemGraphic& system = Context.System;
  const bool translucent =
      Context.TranslucentWindows && (Context.Scene == kSceneField || Context.Scene == kSceneBattle);
  Blank(Surface, Width, Height);
  CopyPalette(Surface, system.Skin);
  if (translucent) {
    system.DrawFrame(Surface, 0, 0, Width, Height);
  } else {
    system.DrawWindow(Surface, 0, 0, Width, Height);
  }
  Blank(Backdrop, Width, Height);
  CopyPalette(Backdrop, system.Skin);
  // A copy of the empty window, from which ComposeItem later erases single items.
  Backdrop.CopyFrom(0, 0, Surface, Surface.GetBounds());
  // One row taller than the window, for the ring's spare slot.
  Blank(Contents, Width, Height + RowHeight);
  CopyPalette(Contents, system.Skin);
  Blank(Translucent, Width, Height);
  CopyPalette(Translucent, system.Skin);
  Translucent.SetOpacity(translucent ? 160 : 255);
  if (translucent) system.DrawWallpaper(Translucent, 0, 0, Width, Height);
}

void TLcfWindow::Open(int x, int y, int width, int height, bool animate) {
  Setup(x, y, width, height, animate);
  Refresh();
}

void TLcfWindow::ComposeItem(int index, bool withCursor) {
  const Rect rect = GetItemRect(index);
  // The order matters: the backdrop erases the old cursor and text, the cursor goes over it, and
  // the text comes last to stay readable. An inactive cursor keeps to frame 1.
  Surface.CopyFrom(rect.Left, rect.Top, Backdrop, rect);
  if (CursorVisible && withCursor) {
    Context.System.DrawCursor(Surface, rect, Active ? BlinkCount / 10 % 2 : 1);
  }
  Surface.CopyFrom(rect.Left, rect.Top, Contents, GetContentRect(index));
}

void TLcfWindow::SetIndex(int index) {
  ComposeItem(Index, false);
  // With no items the inner minimum is -1, and the index becomes 0.
  Index = std::max(0, std::min(index, ItemCount - 1));
  const int row = Index / Columns;
  if (row < TopRow) {
    ScrollTo(row);
  } else if (row >= TopRow + VisibleRows) {
    // Scrolls just far enough to make the row the last visible one: row 9 with 4 visible rows
    // gives TopRow 6. This jumps without sliding.
    ScrollTo(std::max(0, row - VisibleRows + 1));
  }
}

void TLcfWindow::ScrollTo(int row) {
  TopRow = row;
  Refresh();
}

void TLcfWindow::SetCursorVisible(bool visible) {
  CursorVisible = visible;
  if (!visible) Active = false;
  BlinkCount = 0;
  ComposeItem(Index, true);
}

void TLcfWindow::SetActive(bool active) {
  Active = active;
  // An active window has a visible cursor, but making it inactive leaves the cursor standing.
  if (active) CursorVisible = true;
  BlinkCount = 0;
  ComposeItem(Index, true);
}

void TLcfGoldWindow::Refresh() {
  TLcfWindow::Refresh();
  if (!IsReady()) return;
  const std::string& unit = Context.CurrencyUnit;
  const int unitWidth = 6 * static_cast<int>(unit.size());
  char gold[24];
  std::snprintf(gold, sizeof gold, "%6lld", static_cast<long long>(Context.Gold()));
  // 44 is six digits of 6 pixels plus a margin of 8: at width 88 with a one-byte unit the amount
  // spans 38 to 74, where the unit begins.
  DrawText(Width - unitWidth - 44, 8, gold, 0, true);
  DrawText(Width - unitWidth - 8, 8, unit, 1, true);
}

void TLcfGoldWindow::Update() {
  const bool wasReady = IsReady();
  TLcfWindow::Update();
  // The amount is drawn only in a ready window, so it needs a repaint when that state changes.
  if (IsReady() != wasReady) Refresh();
}

void TLcfHelpWindow::SetText(std::string_view text) {
  const TTextEncoding encoding = Context.System.Encoding();
  std::string thin;
  thin.reserve(text.size());
  for (std::size_t p = 0; p < text.size();) {
    const std::size_t bytes = encoding.CharacterBytes(text, p);
    thin += bytes == 1 && text[p] == ' ' ? std::string_view("\x01") : text.substr(p, bytes);
    p += bytes;
  }
  if (thin == Text_) return;
  Text_ = std::move(thin);
  Refresh();
}

void TLcfHelpWindow::Refresh() {
  TLcfWindow::Refresh();
  DrawText(8, 8, Text_, 0, true);
}

void TLcfHelpWindow::Close() {
  // Otherwise SetText would take the same text for unchanged after the window is opened again.
  Text_.clear();
  TLcfWindow::Close();
}

// The list windows.

namespace {
// A full-width colon in CP932, before an item's count.
constexpr std::string_view kFullWidthColon = "\x81\x46";
constexpr int kNumberOffset = 120;
constexpr int kDisabledColor = 3;

std::string Formatted(const char* format, int32_t value) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  return text;
}
}  // namespace

TLcfListWindow::TLcfListWindow(TWindowContext& context)
    : TLcfWindow(context), HelpWindow(context) {}

void TLcfListWindow::SetupList(std::vector<TListEntry> entries, const Rect& place) {
  HelpWindow.Setup(0, 0, kBoardWidth, 32, false);
  Entries = std::move(entries);
  SetColumns(2);
  TLcfWindow::Setup(place.Left, place.Top, place.Width(), place.Height(), false);
  SetItemCount(static_cast<int>(Entries.size()));
  SetActive(true);
  Refresh();
  UpdateHelp();
}

int32_t TLcfListWindow::Selected() const {
  return Index >= 0 && static_cast<size_t>(Index) < Entries.size() ? Entries[Index].Id : 0;
}

void TLcfListWindow::Select(int32_t id) {
  for (size_t i = 0; i < Entries.size(); ++i) {
    if (Entries[i].Id == id) SetIndex(static_cast<int>(i));
  }
}

void TLcfListWindow::UpdateHelp() {
  const bool listed = Index < ItemCount && static_cast<size_t>(Index) < Entries.size();
  HelpWindow.SetText(listed && Entries[Index].Id != 0 ? Entries[Index].Description : "");
}

void TLcfListWindow::Update() {
  TLcfWindow::Update();
  UpdateHelp();
  HelpWindow.Update();
}

void TLcfListWindow::Draw(TAuroraBoard& board) {
  HelpWindow.Draw(board);
  TLcfWindow::Draw(board);
}

void TLcfListWindow::Close() {
  HelpWindow.Close();
  TLcfWindow::Close();
}

void TLcfListWindow::DrawEntry(int x, int y, int index, const char* numberFormat) {
  if (index < 0 || static_cast<size_t>(index) >= Entries.size()) return;
  const TListEntry& entry = Entries[index];
  const int color = entry.Enabled ? 0 : kDisabledColor;
  DrawText(x, y, entry.Name, color, false);
  DrawText(x + kNumberOffset, y, Formatted(numberFormat, entry.Number), color, false);
}

void TLcfItemWindow::Setup(std::vector<TListEntry> items, const Rect& place) {
  SetupList(std::move(items), place);
}

void TLcfItemWindow::DrawItem(int x, int y, int index) {
  const std::string format = std::string(kFullWidthColon) + "%2d";
  DrawEntry(x, y, index, format.c_str());
}

TLcfSkillWindow::TLcfSkillWindow(TWindowContext& context)
    : TLcfListWindow(context), ActorWindow(context) {}

void TLcfSkillWindow::SetupInMenu(const TActorLine& actor, std::vector<TListEntry> skills) {
  ActorWindow.Setup(0, 32, kBoardWidth, 32, false);
  ActorWindow.DrawText(8, 8, actor.Name, 0, true);
  ActorWindow.DrawText(88, 8, actor.LevelLabel, 1, true);
  ActorWindow.DrawText(100, 8, Formatted("%2d", actor.Level), 0, true);
  ActorWindow.DrawText(132, 8, actor.State, actor.StateColor, true);
  ActorWindow.DrawText(186, 8, actor.HpLabel, 1, true);
  ActorWindow.DrawText(198, 8, Formatted("%4d", actor.Hp), actor.HpColor, true);
  ActorWindow.DrawText(222, 8, Formatted("/%4d", actor.MaxHp), 0, true);
  ActorWindow.DrawText(258, 8, actor.MpLabel, 1, true);
  ActorWindow.DrawText(270, 8, Formatted("%3d", actor.Mp), actor.MpColor, true);
  ActorWindow.DrawText(288, 8, Formatted("/%3d", actor.MaxMp), 0, true);
  SetupList(std::move(skills), Rect::Sized(0, 64, kBoardWidth, 176));
}

void TLcfSkillWindow::DrawItem(int x, int y, int index) {
  DrawEntry(x, y, index, "-%3d");
}

void TLcfSkillWindow::Update() {
  TLcfListWindow::Update();
  ActorWindow.Update();
}

void TLcfSkillWindow::Draw(TAuroraBoard& board) {
  TLcfListWindow::Draw(board);
  ActorWindow.Draw(board);
}

void TLcfSkillWindow::Close() {
  ActorWindow.Close();
  TLcfListWindow::Close();
}

}  // namespace zenval
