#include "tools/DemoBattle.h"

namespace zenval {

TDemoCanvas DrawSlime() {
  TDemoCanvas slime(64, 48);
  slime.FillEllipse(4, 14, 56, 32, kGreen(3));
  slime.FillEllipse(10, 16, 40, 22, kGreen(5));
  slime.FillEllipse(16, 18, 12, 6, kGreen(7));  // the shine
  slime.FillEllipse(22, 26, 6, 8, kInk);
  slime.FillEllipse(36, 26, 6, 8, kInk);
  slime.Line(26, 38, 38, 38, kGreen(1));
  slime.Outline(0, 0, 64, 48, kInk);
  return slime;
}

TDemoCanvas DrawBat() {
  TDemoCanvas bat(80, 48);
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 4 : 46;
    bat.FillEllipse(x, 10, 30, 20, kViolet(1));
    for (int rib = 0; rib < 3; ++rib)  // the scalloped lower edge
      bat.FillEllipse(x + 2 + rib * 9, 22, 10, 10, kViolet(1));
  }
  bat.FillEllipse(28, 12, 24, 26, kViolet(0));
  bat.FillEllipse(31, 6, 6, 10, kViolet(0));  // ears
  bat.FillEllipse(43, 6, 6, 10, kViolet(0));
  bat.FillEllipse(33, 20, 5, 5, kRed(5));
  bat.FillEllipse(42, 20, 5, 5, kRed(5));
  bat.Outline(0, 0, 80, 48, kInk);
  return bat;
}

TDemoCanvas DrawSparkSheet() {
  TDemoCanvas sheet(480, 96);
  for (int cell = 0; cell < 5; ++cell) {
    const int x = cell * 96;
    const int radius = 10 + cell * 9;
    const int inner = cell < 3 ? radius / 2 : 0;
    sheet.FillEllipse(x + 48 - radius, 48 - radius, 2 * radius, 2 * radius, kOrange(3 - cell / 2));
    if (cell >= 3)  // the burst thins out into a ring
      sheet.FillEllipse(x + 48 - radius + 8, 48 - radius + 8, 2 * radius - 16, 2 * radius - 16, 0);
    else
      sheet.FillEllipse(x + 48 - inner, 48 - inner, 2 * inner, 2 * inner, kGold(5));
    sheet.Line(x + 48, 48 - radius - 6, x + 48, 48 + radius + 6, kGold(4));
    sheet.Line(x + 48 - radius - 6, 48, x + 48 + radius + 6, 48, kGold(4));
  }
  return sheet;
}

}  // namespace zenval
