#include "platform/FreeTypeGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string_view>
#include <vector>

namespace zenval {

namespace {

constexpr int kCellHeight = 12;
constexpr int kAscent = 10;  // the baseline of a 12-pixel cell drawn from its top

struct TFaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using TFace = std::unique_ptr<FT_FaceRec_, TFaceCloser>;

struct TLibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using TLibrary = std::unique_ptr<FT_LibraryRec_, TLibraryCloser>;

enum class TCodes : uint8_t { Own, Unicode };

// Null when the file cannot be opened as a face of 12 pixels whose charmap takes the codes: a
// bitmap face's only charmap, in its own encoding (JIS for Shinonome), or a Unicode one.
TFace OpenFace(FT_Library library, const std::string& path, TCodes codes) {
  FT_Face raw = nullptr;
  if (path.empty() || FT_New_Face(library, path.c_str(), 0, &raw) != 0) return nullptr;
  TFace face(raw);
  const bool charmap = codes == TCodes::Unicode
                           ? FT_Select_Charmap(raw, FT_ENCODING_UNICODE) == 0
                           : face->num_charmaps >= 1 && FT_Set_Charmap(raw, face->charmaps[0]) == 0;
  if (!charmap) return nullptr;
  if (face->num_fixed_sizes > 0 ? FT_Select_Size(raw, 0) != 0
                                : FT_Set_Pixel_Sizes(raw, 0, kCellHeight) != 0)
    return nullptr;
  return face;
}

TFace OpenRequiredFace(FT_Library library, const std::string& path) {
  TFace face = OpenFace(library, path, TCodes::Own);
  if (!face) throw std::runtime_error("Cannot open the font file \"" + path + "\"");
  return face;
}

// The code point of one UTF-8 character; 0 for anything else.
uint32_t SingleCodePoint(std::string_view utf8) {
  if (utf8.empty()) return 0;
  const auto lead = static_cast<uint8_t>(utf8[0]);
  const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (utf8.size() != length) return 0;
  if (length == 1) return lead;
  // The mask strips the length bits of the lead byte. For E3 81 82 the length is 3 and the mask
  // 0x0F, and 3, 1 and 2 combine to 0x3042.
  uint32_t codePoint = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) codePoint = codePoint << 6 | (utf8[i] & 0x3F);
  return codePoint;
}

// Draws the face's glyph for code into a cell of the given width, its top at the cell's top;
// false when the face lacks it.
bool RenderInto(FT_Face face, uint32_t code, TGlyph& glyph) {
  const FT_UInt index = FT_Get_Char_Index(face, code);
  // Index 0 is FreeType's missing glyph. Each false return comes before any pixel is set, so the
  // caller can draw another face into the same glyph.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
    return false;
  const FT_GlyphSlot slot = face->glyph;
  if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO &&
      FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
    return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    // bitmap_top is the height of the top row above the baseline: a value of 8 puts row 0 at y =
    // 2. Pixels outside the cell are cut off.
    const int y = kAscent - slot->bitmap_top + row;
    if (y < 0 || y >= kCellHeight) continue;
    const unsigned char* bits = bitmap.buffer + row * bitmap.pitch;
    for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
      const int x = slot->bitmap_left + column;
      if (x < 0 || x >= glyph.Width || !(bits[column / 8] & (0x80 >> column % 8))) continue;
      // The leftmost pixel takes the highest bit in use: at width 12, x = 0 sets bit 11 and x = 11
      // sets bit 0.
      glyph.Rows[y] |= static_cast<uint16_t>(1u << (glyph.Width - 1 - x));
    }
  }
  return true;
}

}  // namespace

uint16_t SjisToJis(uint16_t sjis) {
  int lead = sjis >> 8;
  const int trail = sjis & 0xFF;
  if (!TTextEncoding::ShiftJis().IsLeadByte(static_cast<uint8_t>(lead)) || trail < 0x40 ||
      trail > 0xFC || trail == 0x7F)
    return 0;
  if (lead >= 0xE0) lead -= 0x40;
  int row = 2 * (lead - 0x81) + 0x21;
  int cell;
  if (trail >= 0x9F) {
    row += 1;
    cell = trail - 0x7E;
  } else {
    cell = trail - (trail >= 0x80 ? 0x20 : 0x1F);
  }
  return static_cast<uint16_t>(row << 8 | cell);
}

struct TFreeTypeGlyphs::TFaces {
  TLibrary Library;
  TFace Gothic, Mincho, HalfWidth, HalfWidthFallback;
  std::vector<TFace> Fallbacks;  // full-width, in the order they are tried
};

TFreeTypeGlyphs::TFreeTypeGlyphs(const TFontFiles& files, TTextEncoding encoding)
    : encoding_(encoding), faces_(std::make_unique<TFaces>()) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("Cannot start FreeType");
  faces_->Library.reset(library);
  faces_->Gothic = OpenRequiredFace(library, files.Gothic);
  faces_->Mincho = OpenRequiredFace(library, files.Mincho);
  faces_->HalfWidth = OpenRequiredFace(library, files.HalfWidth);
  for (const std::string& path : {files.Fallback, files.OutlineFallback})
    if (TFace face = OpenFace(library, path, TCodes::Unicode))
      faces_->Fallbacks.push_back(std::move(face));
  faces_->HalfWidthFallback = OpenFace(library, files.HalfWidthFallback, TCodes::Unicode);
}

TFreeTypeGlyphs::~TFreeTypeGlyphs() = default;

TGlyph TFreeTypeGlyphs::Glyph(uint16_t code, int font) {
  const bool mincho = font != 0;
  const uint32_t key = static_cast<uint32_t>(mincho) << 16 | code;
  if (const auto found = cache_.find(key); found != cache_.end()) return found->second;

  TGlyph glyph;
  if (encoding_ != TTextEncoding::ShiftJis()) {
    DrawOtherPage(code, glyph);
  } else if (code < 0x100) {
    glyph.Width = 6;
    RenderInto(faces_->HalfWidth.get(), code, glyph);
  } else {
    glyph.Width = 12;
    const uint16_t jis = SjisToJis(code);
    const bool drawn =
        jis != 0 && RenderInto((mincho ? faces_->Mincho : faces_->Gothic).get(), jis, glyph);
    if (!drawn && jis != 0) {
      const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
      const uint32_t codePoint =
          SingleCodePoint(TTextEncoding::ShiftJis().ToUtf8(std::string_view(bytes, 2)));
      if (codePoint != 0 && codePoint != 0xFFFD)
        for (const TFace& face : faces_->Fallbacks)
          if (RenderInto(face.get(), codePoint, glyph)) break;
    }
  }
  return cache_.emplace(key, glyph).first->second;
}

void TFreeTypeGlyphs::DrawOtherPage(uint16_t code, TGlyph& glyph) const {
  const bool single = code < 0x100;
  glyph.Width = single ? 6 : 12;
  // JIS X 0201 is ASCII but for the yen sign at 0x5C and the overline at 0x7E.
  if (code >= 0x20 && code < 0x7F && code != '\\' && code != '~') {
    RenderInto(faces_->HalfWidth.get(), code, glyph);
    return;
  }
  const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  const std::u32string codePoints =
      encoding_.ToCodePoints(single ? std::string_view(bytes + 1, 1) : std::string_view(bytes, 2));
  if (codePoints.size() != 1 || codePoints[0] == 0xFFFD) return;
  if (single) {
    if (faces_->HalfWidthFallback)
      RenderInto(faces_->HalfWidthFallback.get(), codePoints[0], glyph);
    return;
  }
  for (const TFace& face : faces_->Fallbacks)
    if (RenderInto(face.get(), codePoints[0], glyph)) return;
}

}  // namespace zenval
