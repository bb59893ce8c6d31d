#include "graphics/FatalMessage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace zenval {

namespace {

constexpr int kMargin = 8;
constexpr int kGlyphHeight = 12;
constexpr int kLineHeight = 16;
constexpr int kTextWidth = kBoardWidth - 2 * kMargin;
constexpr int kPromptTop = kBoardHeight - kMargin - kGlyphHeight;
// The lines that end at least a line's gap above the prompt.
constexpr int kLastLineTop = kPromptTop - (kLineHeight - kGlyphHeight) - kGlyphHeight;
constexpr int kMaxLines = (kLastLineTop - kMargin) / kLineHeight + 1;
constexpr uint16_t kWhite = 0xFFFF;

// One character of the glyph source's code page: its bytes and the glyph code they make.
struct TCharacter {
  size_t Bytes;
  uint16_t Code;
};

TCharacter CharacterAt(const TTextEncoding& encoding, std::string_view text, size_t p) {
  const uint8_t lead = static_cast<uint8_t>(text[p]);
  if (encoding.CharacterBytes(text, p) == 2)
    return {2, static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(text[p + 1]))};
  return {1, lead};
}

// Where the last character of the text begins.
size_t LastStart(const TTextEncoding& encoding, std::string_view text) {
  size_t last = 0;
  for (size_t p = 0; p < text.size(); p += CharacterAt(encoding, text, p).Bytes) last = p;
  return last;
}

class TWriter {
 public:
  TWriter(TAuroraBoard& board, IGlyphSource& glyphs) : Board_(board), Glyphs_(glyphs) {}

  int Width(std::string_view text) {
    int width = 0;
    for (size_t p = 0; p < text.size();) {
      const TCharacter c = CharacterAt(Glyphs_.Encoding(), text, p);
      width += Glyphs_.Glyph(c.Code, 0).Width;
      p += c.Bytes;
    }
    return width;
  }

  void Write(int x, int y, std::string_view text) {
    for (size_t p = 0; p < text.size();) {
      const TCharacter c = CharacterAt(Glyphs_.Encoding(), text, p);
      const TGlyph glyph = Glyphs_.Glyph(c.Code, 0);
      for (int row = 0; row < kGlyphHeight; ++row) {
        uint16_t* line = Board_.ScanLine(y + row);
        for (int column = 0; column < glyph.Width && x + column < kBoardWidth; ++column)
          if (glyph.Rows[row] >> (glyph.Width - 1 - column) & 1) line[x + column] = kWhite;
      }
      x += glyph.Width;
      p += c.Bytes;
    }
  }

  // The paragraph cut into lines of at most kTextWidth pixels: after the last space that
  // leaves something on the line, else after the last character that fits.
  std::vector<std::string> Wrap(std::string_view paragraph) {
    std::vector<std::string> lines;
    do {
      size_t end = 0;
      size_t afterSpace = 0;
      int width = 0;
      while (end < paragraph.size()) {
        const TCharacter c = CharacterAt(Glyphs_.Encoding(), paragraph, end);
        const int next = width + Glyphs_.Glyph(c.Code, 0).Width;
        if (next > kTextWidth && end > 0) break;
        width = next;
        end += c.Bytes;
        if (c.Code == ' ') afterSpace = end;
      }
      if (end < paragraph.size() && afterSpace > 0) end = afterSpace;
      lines.emplace_back(paragraph.substr(0, end));
      paragraph.remove_prefix(end);
    } while (!paragraph.empty());
    return lines;
  }

 private:
  TAuroraBoard& Board_;
  IGlyphSource& Glyphs_;
};

}  // namespace

void DrawFatalMessage(TAuroraBoard& board, IGlyphSource& glyphs, std::string_view utf8Text) {
  board.Clear();
  TWriter writer(board, glyphs);
  const std::string text = glyphs.Encoding().FromUtf8Lossy(utf8Text);
  std::vector<std::string> lines;
  for (size_t begin = 0; begin <= text.size();) {
    const size_t end = std::min(text.find('\n', begin), text.size());
    for (std::string& line : writer.Wrap(std::string_view(text).substr(begin, end - begin)))
      lines.push_back(std::move(line));
    begin = end + 1;
  }
  if (lines.size() > static_cast<size_t>(kMaxLines)) {
    lines.resize(kMaxLines);
    std::string& last = lines.back();
    while (!last.empty() && writer.Width(last + "...") > kTextWidth)
      last.resize(LastStart(glyphs.Encoding(), last));
    last += "...";
  }
  for (size_t i = 0; i < lines.size(); ++i)
    writer.Write(kMargin, kMargin + static_cast<int>(i) * kLineHeight, lines[i]);
  writer.Write(kMargin, kPromptTop, kFatalMessagePrompt);
}

}  // namespace zenval
