// The message window: substitution, typing with the control codes, and the key wait, choices
// and number input at the end of the text.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "scenes/SceneNumber.h"
#include "windows/GameWindows.h"

namespace zenval {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 80;
constexpr int kLineHeight = 16;
constexpr int kColorCount = 20;
constexpr int kMaxSpeed = 20;

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// An optional sign and decimal digits, as far as they fit 32 bits; −1 when none convert.
int32_t LeadingNumber(std::string_view text) {
  std::size_t p = 0;
  bool negative = false;
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) negative = text[p++] == '-';
  int64_t value = 0;
  bool any = false;
  for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
    const int64_t next = value * 10 + (text[p] - '0');
    if (next > INT32_MAX) break;
    value = next;
    any = true;
  }
  if (!any) return -1;
  return static_cast<int32_t>(negative ? -value : value);
}

// The bracket number of a code whose letter ends before text[pos], as in "\C[3]"; pos moves
// past the "]". Without a bracket the number is −1 and nothing is consumed. The bracket is
// scanned by character, since "]" may be the second byte of a two-byte one.
int32_t ReadBracketNumber(std::string_view text, std::size_t& pos, const TTextEncoding& encoding) {
  if (pos >= text.size() || text[pos] != '[') return -1;
  const std::size_t start = ++pos;
  while (pos < text.size() && text[pos] != ']') pos += encoding.CharacterBytes(text, pos);
  const int32_t value = LeadingNumber(text.substr(start, pos - start));
  if (pos < text.size()) ++pos;
  return value;
}

// Replaces the codes that `replace` knows (given their upper-case letter, the text and the
// position after the letter; it moves the position past what it consumes) and keeps every other
// code, a doubled backslash included, as it is.
template <typename Replace>
std::string Substitute(std::string_view text, const TTextEncoding& encoding, Replace replace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t p = 0; p < text.size();) {
    if (text[p] == '\\' && p + 1 < text.size()) {
      std::size_t after = p + 2;
      if (std::optional<std::string> value = replace(Upper(text[p + 1]), text, after)) {
        out += *value;
        p = after;
        continue;
      }
      if (text[p + 1] == '\\') {
        out.append(text.substr(p, 2));
        p += 2;
        continue;
      }
    }
    const std::size_t bytes = encoding.CharacterBytes(text, p);
    out.append(text.substr(p, bytes));
    p += bytes;
  }
  return out;
}

}  // namespace

std::string TLcfMessagePool::TakeFirst() {
  if (Lines_.empty()) return {};
  std::string line = std::move(Lines_.front());
  Lines_.pop_front();
  return line;
}

TLcfMessageWindow::TLcfMessageWindow(TWindowContext& context, TMessageContext& message)
    : TLcfWindow(context), GoldWindow(context), Message_(message) {}

bool TLcfMessageWindow::FaceShown() const {
  return Message_.Face() != nullptr;
}

bool TLcfMessageWindow::FaceLeft() const {
  return FaceShown() && !Message_.Options().FaceRight;
}

void TLcfMessageWindow::Start() {
  SetColumns(1);
  if (Context.Scene != kSceneField) {
    Position = 0;
    Setup(0, 0, kWidth, kHeight, false);
  } else {
    const TMessageOptions options = Message_.Options();
    Position = std::clamp(options.Position, 0, 2);
    if (options.AvoidHero) {
      const int heroY = Message_.HeroScreenY();
      if (Position == 1) {
        Position = heroY >= 120 ? 0 : 2;
      } else if (heroY <= 112) {
        Position = 2;
      } else if (heroY > 151) {
        Position = 0;
      }
    }
    Setup(0, kHeight * Position, kWidth, kHeight, !WasOpen);
    WasOpen = true;
    if (options.Transparent == 1) {
      Surface.FillRect(Surface.GetBounds(), 0);
      Backdrop.FillRect(Backdrop.GetBounds(), 0);
      NoBackground = true;
    }
  }
  ClearText(1);
}

void TLcfMessageWindow::StartLine() {
  SetColumns(1);
  Position = 0;
  Setup(0, 0, kWidth, 32, false);
  ClearText(0);
}

void TLcfMessageWindow::ClearText(int speed) {
  Lines.clear();
  Shown_.clear();
  ItemCount = 0;
  ItemLeft = 14;
  ItemWidth = Width - 28;
  LineIndex = CharPos = PenX = Color = Wait = 0;
  Speed = speed;
  WaitKey = NoEndWait = false;
  FastCode_ = Fast_ = false;
  ChoiceCancel = 0;
  ChoiceResult = nullptr;
  NumberValue = NumberDigits = NumberVariable = 0;
  NumberInput_ = false;
  GoldCheck = false;
  GoldRequired = 0;
}

bool TLcfMessageWindow::AddLine(std::string_view text) {
  if (LineCount() >= kMaxLines) return false;
  const TTextEncoding encoding = Context.System.Encoding();
  // Variables first, so that a variable inside an actor code's brackets picks the actor.
  const std::string withValues = Substitute(
      text, encoding,
      [&](char code, std::string_view line, std::size_t& at) -> std::optional<std::string> {
        if (code == '_') return std::string("\x01");
        if (code != 'V') return std::nullopt;
        return std::to_string(Message_.Variable(ReadBracketNumber(line, at, encoding)));
      });
  std::string line = Substitute(
      withValues, encoding,
      [&](char code, std::string_view line, std::size_t& at) -> std::optional<std::string> {
        if (code != 'N') return std::nullopt;
        return Message_.ActorName(ReadBracketNumber(line, at, encoding));
      });
  const bool gold = Lines.empty() && line.starts_with("\\$");
  Lines.push_back(std::move(line));
  Shown_.emplace_back();
  if (gold) ShowGold();
  return true;
}

void TLcfMessageWindow::AddChoice(std::string_view text) {
  const int top = LineCount() * kLineHeight + 8;
  if (!AddLine("  " + std::string(text))) return;
  if (ItemCount == 0) ItemTop = top;
  ++ItemCount;
}

bool TLcfMessageWindow::StartPage(TLcfMessagePool& pool) {
  Start();
  while (pool.Count() > 0 && LineCount() < kMaxLines) {
    std::string line = pool.TakeFirst();
    if (!line.empty())
      AddLine(line);
    else if (LineCount() > 0)
      break;
  }
  if (LineCount() > 0) return true;
  Close();
  return false;
}

void TLcfMessageWindow::ShowGold() {
  if (Context.Scene != kSceneField) return;
  if (GoldWindow.IsVisible() && GoldWindow.CloseStep == 0) return;
  const bool closing = GoldWindow.CloseStep > 0;
  if (closing) GoldWindow.Close();
  GoldWindow.Open(232, Position == 0 ? 208 : 0, 88, 32, !closing);
}

void TLcfMessageWindow::Close() {
  Lines.clear();
  Shown_.clear();
  ChoiceResult = nullptr;
  NumberInput_ = false;
  WasOpen = false;
  GoldWindow.Close();
  TLcfWindow::Close();
}

void TLcfMessageWindow::StartClose() {
  NumberInput_ = false;
  TLcfWindow::StartClose();
  GoldWindow.StartClose();
  if (Context.Scene == kSceneBattle) Close();
}

void TLcfMessageWindow::Update() {
  TLcfWindow::Update();
  GoldWindow.Update();
  if (!IsReady()) return;
  if (Wait > 0) {
    --Wait;
    return;
  }
  const TInputSet triggered = Message_.Triggered();
  const bool key = (triggered & (InputBit(ibDecide) | InputBit(ibCancel))) != 0;
  if (WaitKey) {
    if (!key) return;
    WaitKey = false;
  }
  if (!TextDone()) {
    Type();
    return;
  }
  if (!Active && !NumberInput_ && NumberDigits > 0) StartNumberInput();
  if (NumberInput_) {
    UpdateNumberInput(triggered);
  } else if (Active) {
    UpdateChoices(triggered);
  } else if (NoEndWait || key) {
    StartClose();
  }
}

void TLcfMessageWindow::Type() {
  Fast_ = FastCode_ || Message_.Fast();
  while (!TextDone()) {
    const std::string& line = Lines[LineIndex];
    if (CharPos >= static_cast<int>(line.size())) {
      EndLine();
      continue;
    }
    const std::size_t at = static_cast<std::size_t>(CharPos);
    if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] != '\\') {
      if (!RunControlCode(line)) return;
      continue;
    }
    int length = 0;
    if (TypePiece(line, length)) {
      EndLine();
      if (TextDone()) return;
    }
    if (Fast_) continue;
    if (Speed > 1) Wait = std::max(Wait, length * Speed / 2);
    return;
  }
}

bool TLcfMessageWindow::RunControlCode(const std::string& line) {
  const TTextEncoding encoding = Context.System.Encoding();
  std::size_t pos = static_cast<std::size_t>(CharPos) + 2;
  switch (Upper(line[CharPos + 1])) {
    case 'C': {
      const int32_t color = ReadBracketNumber(line, pos, encoding);
      if (color >= 0 && color < kColorCount) Color = color;
      CharPos = static_cast<int>(pos);
      return true;
    }
    case 'S':
      Speed = std::clamp(ReadBracketNumber(line, pos, encoding), 1, kMaxSpeed);
      CharPos = static_cast<int>(pos);
      return true;
    case '!':
      WaitKey = true;
      break;
    case '$':
      ShowGold();
      break;
    case '.':
      if (!Fast_) Wait = 15;
      break;
    case '|':
      if (!Fast_) Wait = 60;
      break;
    case '>':
      FastCode_ = Fast_ = true;
      break;
    case '<':
      FastCode_ = Fast_ = false;
      break;
    case '^':
      NoEndWait = true;
      break;
    default:
      // An unknown code is skipped whole, a two-byte character after the backslash included.
      pos = CharPos + 1 + encoding.CharacterBytes(line, CharPos + 1);
      break;
  }
  CharPos = static_cast<int>(pos);
  if (WaitKey) {
    FrameCounter = 0;
    return false;
  }
  if (Fast_) return true;
  Wait = std::max(Wait, Speed - 1);
  return false;
}

bool TLcfMessageWindow::TypePiece(const std::string& line, int& length) {
  const TTextEncoding encoding = Context.System.Encoding();
  const std::size_t at = static_cast<std::size_t>(CharPos);
  const auto single = [&](std::size_t p) {
    return p < line.size() && encoding.CharacterBytes(line, p) == 1;
  };
  // "$" with a letter is one EXFONT glyph and "$$" one dollar sign: neither pair is split.
  const auto dollarPair = [&](std::size_t p) {
    return line[p] == '$' && single(p + 1) && (line[p + 1] == '$' || IsAsciiLetter(line[p + 1]));
  };
  std::size_t bytes = encoding.CharacterBytes(line, at);
  std::string drawn = line.substr(at, bytes);
  if (bytes == 1 && line[at] == '\\') {
    bytes = at + 1 < line.size() ? 2 : 1;  // a doubled backslash or one at the very end
    drawn = "\\";
  } else if (bytes == 1 && dollarPair(at)) {
    bytes = 2;
    drawn = line.substr(at, 2);
  } else if (bytes == 1 && Speed <= 1 && single(at + 1) && line[at + 1] != '\\' &&
             !dollarPair(at + 1)) {
    bytes = 2;
    drawn = line.substr(at, 2);
  }
  length = static_cast<int>(drawn.size());
  const int limit = FaceShown() ? 226 : 298;
  if (PenX <= limit) {
    DrawText(PenX + (FaceLeft() ? 80 : 8), LineIndex * kLineHeight + 8, drawn, Color, true);
  }
  Shown_[LineIndex] += drawn == "$$" ? std::string("$") : drawn;
  int advance = 6 * length;
  if (drawn == "$$") advance -= 6;
  for (std::size_t i = 0; i < std::min<std::size_t>(2, drawn.size()); ++i) {
    if (drawn[i] == '\x01') advance -= 3;
  }
  PenX += advance;
  CharPos += static_cast<int>(bytes);
  return CharPos >= static_cast<int>(line.size());
}

void TLcfMessageWindow::EndLine() {
  CharPos = PenX = 0;
  ++LineIndex;
  FastCode_ = false;
  Fast_ = Message_.Fast();
  if (!TextDone()) return;
  FrameCounter = 0;
  if (ItemCount > 0) {
    if (FaceShown()) {
      ItemWidth = Width - 100;
      ItemLeft = FaceLeft() ? 86 : 14;
    }
    SetActive(true);
  }
  Wait = 1;
}

int TLcfMessageWindow::Digits() const {
  return std::clamp(NumberDigits, 1, kMaxDigits);
}

void TLcfMessageWindow::StartNumberInput() {
  const int digits = Digits();
  int32_t largest = 0;
  for (int i = 0; i < digits; ++i) largest = largest * 10 + 9;
  NumberValue = std::clamp(NumberValue, 0, largest);
  SetColumns(digits);
  ItemCount = digits;
  ColumnWidth = 12;
  ItemWidth = 6;
  ItemLeft = FaceLeft() ? 92 : 20;
  ItemTop = LineCount() * kLineHeight + 8;
  NumberInput_ = true;
  SetActive(true);
}

void TLcfMessageWindow::UpdateNumberInput(TInputSet triggered) {
  const TInputSet pulse = Context.Repeated();
  const int change = (pulse & InputBit(ibDown)) ? 9 : (pulse & InputBit(ibUp)) ? 1 : 0;
  if (change != 0 && Index >= 0 && Index < Digits()) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*d", Digits(), NumberValue);
    digits[Index] = static_cast<char>('0' + (digits[Index] - '0' + change) % 10);
    NumberValue = static_cast<int>(LeadingNumber(digits));
    Message_.PlaySound(ESystemSound::Cursor);
  }
  if (triggered & InputBit(ibDecide)) {
    Message_.PlaySound(ESystemSound::Decision);
    Message_.SetVariable(NumberVariable, NumberValue);
    StartClose();
  }
}

void TLcfMessageWindow::UpdateChoices(TInputSet triggered) {
  std::optional<int> answer;
  if (triggered & InputBit(ibDecide)) {
    if (GoldCheck && Index == 0 && Context.Gold() < GoldRequired) {
      Message_.PlaySound(ESystemSound::Buzzer);
    } else {
      Message_.PlaySound(ESystemSound::Decision);
      answer = Index;
    }
  }
  // Pressed in the same frame, Cancel has the last word.
  if ((triggered & InputBit(ibCancel)) && ChoiceCancel != 0) {
    Message_.PlaySound(ESystemSound::Cancel);
    answer = ChoiceCancel - 1;
  }
  if (!answer) return;
  if (ChoiceResult) ChoiceResult(*answer);
  StartClose();
}

void TLcfMessageWindow::DrawDigits() {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%0*d", Digits(), NumberValue);
  const int top = LineIndex * kLineHeight + 8;
  for (int i = 0; i < Digits(); ++i) {
    const int left = 12 * i + ItemLeft;
    Contents.FillRect(Rect::Sized(left, top, 12, kLineHeight), 0);
    DrawText(left, top, std::string_view(&digits[i], 1), 0, false);
  }
  // The cursor's item last, so that no neighbour covers its edge.
  for (int i = 0; i < Digits(); ++i) {
    if (i != Index) ComposeItem(i, false);
  }
  ComposeItem(Index, true);
}

void TLcfMessageWindow::Draw(TAuroraBoard& board) {
  if (NumberInput_ && IsReady()) DrawDigits();
  TLcfWindow::Draw(board);
  if (IsReady()) {
    if (TAuroraSheet* face = Message_.Face()) {
      const int left = X + (Message_.Options().FaceRight ? 256 : 16);
      board.Draw(left, Y + 16, *face, face->GetBounds());
    }
    const bool arrow = !Active && !NumberInput_ && !NoEndWait && (TextDone() || WaitKey);
    if (arrow && FrameCounter / 20 % 2 == 0) {
      Context.System.DrawDownArrow(board, X + Width / 2 - 8, Y + Height - 8);
    }
  }
  GoldWindow.Draw(board);
}

void TLcfMessageWindow::DumpState(TJsonObject& dump) const {
  const TTextEncoding encoding = Context.System.Encoding();
  std::string lines = "[";
  for (const std::string& shown : Shown_) {
    std::string text = shown;
    std::replace(text.begin(), text.end(), '\x01', ' ');
    if (lines.size() > 1) lines += ", ";
    lines += JsonQuoted(encoding.ToUtf8(text));
  }
  lines += "]";
  TJsonObject message;
  message.AddBool("open", IsVisible());
  message.AddJson("lines", lines);
  if (Active && !NumberInput_) message.AddInt("choice", Index);
  if (NumberInput_) message.AddInt("number", NumberValue);
  dump.AddJson("message", message.Inline());
}

}  // namespace zenval
