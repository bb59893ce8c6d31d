// The logo generator: draws the start-up picture "LOGO1" — the word "zenval" in round strokes
// with a cool gradient over a dark glow — and writes it as a C++ source that holds the XYZ
// file's bytes. Runs at build time; the same program always writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/AuroraXyz.h"
#include "graphics/Image8.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct TPoint {
  double X, Y;
};

// One pen stroke: a polyline drawn with a round pen.
using TStroke = std::vector<TPoint>;

struct TGlyph {
  double Width;
  std::vector<TStroke> Strokes;
};

// An arc of the circle about (cx, cy), from angle `from` to `to` in degrees, counterclockwise
// on the screen (0 points right, 90 up).
TStroke Arc(double cx, double cy, double radius, double from, double to) {
  TStroke stroke;
  constexpr int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i) {
    const double angle = (from + (to - from) * i / kSteps) * std::numbers::pi / 180;
    stroke.push_back({cx + radius * std::cos(angle), cy - radius * std::sin(angle)});
  }
  return stroke;
}

TStroke Joined(TStroke first, const TStroke& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Lower-case letters on an x-height of 44, y growing downward from the top of the x-height.
std::vector<TGlyph> Word() {
  return {
      {34, {{{0, 0}, {34, 0}, {0, 44}, {34, 44}}}},
      {40, {Arc(20, 22, 18, 0, 320), {{2, 22}, {38, 22}}}},
      {34, {{{0, 44}, {0, 0}}, Joined(Arc(17, 17, 17, 180, 0), {{34, 44}})}},
      {38, {{{0, 0}, {19, 44}, {38, 0}}}},
      {36, {Arc(18, 25, 17, 0, 360), {{35, 6}, {35, 44}}}},
      {4, {{{2, -22}, {2, 44}}}},
  };
}

double SegmentDistance(TPoint p, TPoint a, TPoint b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double length2 = dx * dx + dy * dy;
  const double t =
      length2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// Palette layout: a dark radial glow, then the letters' vertical gradient at four pen
// coverages (the partial ones blended toward the glow behind the word), then the rule under it.
constexpr int kGlowFirst = 1, kGlowLevels = 48;
constexpr int kInkFirst = 64, kInkLevels = 32, kCoverages = 4;
constexpr int kRuleFirst = kInkFirst + kInkLevels * kCoverages, kRuleLevels = 16;

struct TRgb {
  double R, G, B;
};

TRgb Mix(TRgb a, TRgb b, double t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

constexpr TRgb kGlowCentre{24, 28, 58}, kGlowEdge{3, 3, 9};
constexpr TRgb kInkTop{168, 236, 255}, kInkBottom{132, 112, 255};

void SetEntry(zenval::Image8& image, int index, TRgb color) {
  image.Palette[index * 4] = static_cast<uint8_t>(std::lround(color.R));
  image.Palette[index * 4 + 1] = static_cast<uint8_t>(std::lround(color.G));
  image.Palette[index * 4 + 2] = static_cast<uint8_t>(std::lround(color.B));
}

void FillPalette(zenval::Image8& image) {
  for (int level = 0; level < kGlowLevels; ++level)
    SetEntry(image, kGlowFirst + level, Mix(kGlowCentre, kGlowEdge, level / (kGlowLevels - 1.0)));
  for (int coverage = 0; coverage < kCoverages; ++coverage) {
    for (int level = 0; level < kInkLevels; ++level) {
      const TRgb ink = Mix(kInkTop, kInkBottom, level / (kInkLevels - 1.0));
      const double alpha = (coverage + 1.0) / kCoverages;
      SetEntry(image, kInkFirst + coverage * kInkLevels + level, Mix(kGlowCentre, ink, alpha));
    }
  }
  for (int level = 0; level < kRuleLevels; ++level)
    SetEntry(image, kRuleFirst + level, Mix(kGlowCentre, kInkBottom, (level + 1.0) / kRuleLevels));
}

zenval::Image8 DrawLogo() {
  zenval::Image8 image;
  image.Width = kWidth;
  image.Height = kHeight;
  image.Pixels.assign(kWidth * kHeight, 0);
  FillPalette(image);

  constexpr double kPenRadius = 4.5, kGap = 14, kTop = 98, kInkTopY = 72, kInkBottomY = 147;
  const std::vector<TGlyph> word = Word();
  double wordWidth = kGap * (static_cast<double>(word.size()) - 1);
  for (const TGlyph& glyph : word) wordWidth += glyph.Width;
  std::vector<std::pair<TPoint, TPoint>> segments;
  double left = (kWidth - wordWidth) / 2;
  for (const TGlyph& glyph : word) {
    for (const TStroke& stroke : glyph.Strokes) {
      for (size_t i = 0; i + 1 < stroke.size(); ++i)
        segments.push_back({{left + stroke[i].X, kTop + stroke[i].Y},
                            {left + stroke[i + 1].X, kTop + stroke[i + 1].Y}});
    }
    left += glyph.Width + kGap;
  }

  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const TPoint p{x + 0.5, y + 0.5};
      uint8_t& pixel = image.Pixels[y * kWidth + x];
      const double glow = std::hypot((p.X - 160) / 200, (p.Y - 112) / 150);
      pixel = static_cast<uint8_t>(kGlowFirst +
                                   std::min(kGlowLevels - 1, static_cast<int>(glow * kGlowLevels)));
      // The rule: two rows under the word, fading out toward its ends.
      if (y == 168 || y == 169) {
        const double strength = 1 - std::abs(p.X - 160) / 96;
        if (strength > 0)
          pixel = static_cast<uint8_t>(
              kRuleFirst + std::min(kRuleLevels - 1, static_cast<int>(strength * kRuleLevels)));
      }
      double distance = 1e9;
      for (const auto& [a, b] : segments) distance = std::min(distance, SegmentDistance(p, a, b));
      const double coverage = std::clamp(kPenRadius + 0.5 - distance, 0.0, 1.0);
      if (coverage <= 0) continue;
      const int step = std::min(kCoverages - 1, static_cast<int>(coverage * kCoverages));
      const double along = std::clamp((p.Y - kInkTopY) / (kInkBottomY - kInkTopY), 0.0, 1.0);
      const int level = std::min(kInkLevels - 1, static_cast<int>(along * kInkLevels));
      pixel = static_cast<uint8_t>(kInkFirst + step * kInkLevels + level);
    }
  }
  return image;
}

std::string Source(const std::vector<uint8_t>& bytes) {
  std::string text =
      "// Written by tools/logo_asset.cpp at build time: the start-up logo as an XYZ file.\n\n"
      "#include \"shell/LogoResource.h\"\n\nnamespace zenval {\n\nnamespace {\n"
      "constexpr uint8_t kLogo[] = {";
  char hex[8];
  for (size_t i = 0; i < bytes.size(); ++i) {
    text += i % 16 == 0 ? "\n    " : " ";
    std::snprintf(hex, sizeof hex, "0x%02x,", bytes[i]);
    text += hex;
  }
  text +=
      "\n};\n}  // namespace\n\nstd::span<const uint8_t> LogoResource() {\n  return kLogo;\n}\n\n"
      "}  // namespace zenval\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  try {
    const std::string source = Source(zenval::WriteXyz(DrawLogo()));
    std::ofstream file(argv[1], std::ios::binary);
    file << source;
    file.close();
    if (!file) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
