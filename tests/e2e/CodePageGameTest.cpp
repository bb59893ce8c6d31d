// Games whose text is stored in another code page than Shift-JIS, played as whole programs: the
// page found without any setting, the title commands drawn with the right glyphs, pictures named
// in that page found under UTF-8 names, and the ways to choose the page.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "common/TextEncoding.h"
#include "data/DataBaseObj.h"
#include "files/Settings.h"
#include "platform/FreeTypeGlyphs.h"
#include "scenes/SceneNumber.h"
#include "support/PlayerRun.h"
#include "support/PngDecode.h"
#include "support/ScopedEnvironment.h"
#include "support/TitleGame.h"
#include "windows/GR_System.h"
#include "windows/GameWindows.h"

namespace zenval {
namespace {

// The title game's skin with the text colours' indices kept to the colour cells, so that in a
// screenshot of the window the pixels of those colours are exactly the text.
Image8 TextOnlySkin() {
  Image8 skin = TitleSkin();
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < skin.Width; ++x)
      if (At(skin, x, y) >= kTitleColorIndex && At(skin, x, y) < kTitleColorIndex + 20)
        At(skin, x, y) = kTitleColorIndex - 1;
  return skin;
}

struct TTranslatedGame {
  const char* Page;
  // As UTF-8: the three title commands, the title picture's and the skin's names.
  std::string NewGame, Continue, End, TitlePicture, Skin;

  friend std::ostream& operator<<(std::ostream& out, const TTranslatedGame& game) {
    return out << "code page " << game.Page;
  }
};

// The title game with its texts and picture names in the game's page; the pictures are on the
// disk under their UTF-8 names only.
void WriteTranslatedGame(const TempFolder& game, const TTranslatedGame& translated) {
  WriteTitleGame(game);
  const TTextEncoding page = *TTextEncoding::Named(translated.Page);
  const auto stored = [&page](const std::string& utf8) { return page.FromUtf8(utf8).value(); };
  TLcfDataBase dataBase;
  dataBase.LoadFromFile(game.File(kDataBaseFileName));
  dataBase.Vocabulary.Text(114) = stored(translated.NewGame);
  dataBase.Vocabulary.Text(115) = stored(translated.Continue);
  dataBase.Vocabulary.Text(117) = stored(translated.End);
  dataBase.System.TitleName = stored(translated.TitlePicture);
  dataBase.System.SystemName = stored(translated.Skin);
  dataBase.SaveToFile(game.File(kDataBaseFileName));
  std::filesystem::remove(game.File("Title/Title.png"));
  std::filesystem::remove(game.File("System/Skin.png"));
  WriteGameFile(game, "Title", translated.TitlePicture + ".png", WritePng(TitleScreen()));
  WriteGameFile(game, "System", translated.Skin + ".png", WritePng(TextOnlySkin()));
}

// Text pixels by place, each with its colour, moved so that the first row and column are 0.
using TInk = std::set<std::tuple<int, int, int>>;

TInk Normalized(const std::vector<std::tuple<int, int, int>>& pixels) {
  int left = INT32_MAX, top = INT32_MAX;
  for (const auto& [x, y, color] : pixels) {
    left = std::min(left, x);
    top = std::min(top, y);
  }
  TInk ink;
  for (const auto& [x, y, color] : pixels) ink.insert({x - left, y - top, color});
  return ink;
}

// The text pixels of a sheet drawn with the text-only skin.
TInk SheetInk(const TAuroraSheet& sheet) {
  std::vector<std::tuple<int, int, int>> pixels;
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x) {
      const int index = sheet.ScanLine(y)[x];
      if (index >= kTitleColorIndex && index < kTitleColorIndex + 20)
        pixels.push_back({x, y, index - kTitleColorIndex});
    }
  return Normalized(pixels);
}

// Lines of UTF-8 text, each with its colour, stored in the game's page and drawn one below the
// other by a renderer that reads them as `page` with the installed faces.
TInk Rendered(const TTranslatedGame& translated,
              const std::vector<std::pair<std::string, int>>& lines, const TTextEncoding& page) {
  TFreeTypeGlyphs glyphs(FontFilesFromSettings(TIniFile::FromString("")), page);
  TLcfSystemGraphic system(
      glyphs, [](TResourceFolder, std::string_view) { return TextOnlySkin(); }, SampleExFont());
  system.LoadGraphics("skin", "", "");
  TAuroraSheet sheet;
  sheet.SetSize(320, 64);
  const TTextEncoding stored = *TTextEncoding::Named(translated.Page);
  for (std::size_t i = 0; i < lines.size(); ++i)
    system.DrawText(sheet, 0, 16 * static_cast<int>(i), stored.FromUtf8(lines[i].first).value(),
                    lines[i].second);
  return SheetInk(sheet);
}

// The three commands as the window draws them (Continue in the colour of a disabled command).
TInk RenderedCommands(const TTranslatedGame& translated, const TTextEncoding& page) {
  return Rendered(translated,
                  {{translated.NewGame, 0}, {translated.Continue, 3}, {translated.End, 0}}, page);
}

// The text pixels of the command window in a screenshot.
TInk ShownCommands(const std::vector<uint16_t>& shown, const TTranslatedGame& translated) {
  const TTextEncoding page = *TTextEncoding::Named(translated.Page);
  size_t longest = 0;
  for (const std::string* text : {&translated.NewGame, &translated.Continue, &translated.End})
    longest = std::max(longest, page.FromUtf8(*text)->size());
  const int width = 6 * static_cast<int>(longest) + 16;
  const int left = 160 - width / 2, top = 148;
  const Image8 skin = TextOnlySkin();
  std::map<uint16_t, int> colors;
  for (int color = 0; color < 20; ++color) {
    const uint8_t* rgb = &skin.Palette[(kTitleColorIndex + color) * 4];
    colors[To565(rgb[0], rgb[1], rgb[2])] = color;
  }
  std::vector<std::tuple<int, int, int>> pixels;
  for (int y = top; y < top + 64; ++y)
    for (int x = left; x < left + width; ++x)
      if (const auto found = colors.find(shown[y * 320 + x]); found != colors.end())
        pixels.push_back({x, y, found->second});
  return Normalized(pixels);
}

class CodePageGameTest : public ::testing::TestWithParam<TTranslatedGame> {
 protected:
  void SetUp() override {
    try {
      TFreeTypeGlyphs glyphs(FontFilesFromSettings(TIniFile::FromString("")));
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << "the Shinonome fonts are not installed: " << error.what();
    }
    if (!std::filesystem::exists(FontFilesFromSettings(TIniFile::FromString("")).HalfWidthFallback))
      GTEST_SKIP() << "xfonts-efont-unicode is not installed";
    WriteTranslatedGame(Game, GetParam());
  }

  PlayerResult Play(const std::vector<std::string>& extra = {}) {
    Game.Write("script.txt", "80 shot title.png\n80 dump state.json\n81 quit\n");
    std::vector<std::string> args = {"--headless", "--game", Game.Path(), "--script", "script.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("TestPlay");
    return RunPlayer(args, Game.Path());
  }

  TempFolder Game;
};

TEST_P(CodePageGameTest, IsDetectedAndItsTitleShowsTheRightGlyphsAndPictures) {
  const PlayerResult result = Play();
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_NE(Game.Read("state.json")
                .find("\"encoding\": {\"name\": \"" + std::string(GetParam().Page) +
                      "\", \"source\": \"detected\"}"),
            std::string::npos)
      << Game.Read("state.json");

  int width = 0, height = 0;
  const std::vector<uint16_t> shown = Decode565(Game.ReadBytes("title.png"), width, height);
  ASSERT_EQ(shown.size(), 320u * 240u);
  // The picture named in the page is the title's.
  const std::vector<uint16_t> picture = Shown565(TitleScreen());
  EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + 148 * 320, picture.begin()));

  const TTextEncoding page = *TTextEncoding::Named(GetParam().Page);
  const TInk expected = RenderedCommands(GetParam(), page);
  EXPECT_GT(expected.size(), 100u);
  EXPECT_NE(expected, RenderedCommands(GetParam(), TTextEncoding::ShiftJis()))
      << "read as Shift-JIS the same bytes would look otherwise";
  EXPECT_EQ(ShownCommands(shown, GetParam()), expected);
}

// A field message of the three words, taken from the message pool into the message window as
// the interpreter takes it and typed to its end, shows the glyphs of the game's page. The first
// line ends in a colour code right after the first word's last byte, which Shift-JIS would read
// as a lead byte with the backslash as its trail; the second line is typed in that colour.
TEST_P(CodePageGameTest, AFieldMessageFromThePoolTypesTheGlyphsOfThePage) {
  const TempFolder config;
  const ScopedEnvironment settings{{"XDG_CONFIG_HOME", config.Path().c_str()}};
  const TTranslatedGame& translated = GetParam();
  const TTextEncoding page = *TTextEncoding::Named(translated.Page);
  const std::string rest = translated.Continue + " " + translated.End;
  const std::string first = page.FromUtf8(translated.NewGame).value();
  ASSERT_TRUE(TTextEncoding::ShiftJis().IsLeadByte(static_cast<uint8_t>(first.back())));
  THeadlessForm headless(
      [&translated](const TempFolder& game) { WriteTranslatedGame(game, translated); },
      {"TestPlay"});
  TFormLcfGameMain& form = *headless.Form;
  TLcfMessageWindow& window = *form.MessageWindow;
  uint8_t scene = 0;
  std::string dump;
  headless.Run([&](uint64_t frame) {
    // New Game once the title is shown, then the message once the field is.
    if (frame == 100) headless.Key("Return", true);
    if (frame == 102) headless.Key("Return", false);
    if (frame == 250) {
      scene = form.SaveData->System.Scene;
      form.MessagePool->Add(first + "\\C[3]");
      form.MessagePool->Add(page.FromUtf8(rest).value());
      window.Start();
      while (form.MessagePool->Count() > 0) window.AddLine(form.MessagePool->TakeFirst());
    }
    if (frame > 250) window.Update();
    if (frame > 250 && window.TextDone()) {
      dump = form.DumpState();
      return false;
    }
    return frame < 450;
  });
  EXPECT_EQ(scene, kSceneField);
  ASSERT_TRUE(window.TextDone()) << "typed " << window.CharPos << " bytes of line "
                                 << window.LineIndex;
  EXPECT_NE(dump.find(R"("lines": [")" + translated.NewGame + R"(", ")" + rest + R"("])"),
            std::string::npos)
      << dump;

  const std::vector<std::pair<std::string, int>> shown = {{translated.NewGame, 0}, {rest, 3}};
  const TInk expected = Rendered(translated, shown, page);
  EXPECT_GT(expected.size(), 100u);
  EXPECT_NE(expected, Rendered(translated, shown, TTextEncoding::ShiftJis()))
      << "read as Shift-JIS the same bytes would look otherwise";
  EXPECT_EQ(SheetInk(window.Contents), expected);
}

TEST_P(CodePageGameTest, TheGamesIniOrTheOptionChoosesThePage) {
  Game.Write("ZENVAL_RT.ini", std::string("[ZENVAL_RT]\r\nFullPackageFlag=1\r\n[zenval]\r\n") +
                                  "Encoding=" + GetParam().Page + "\r\n");
  ASSERT_EQ(Play().ExitCode, 0);
  EXPECT_NE(Game.Read("state.json").find("\"source\": \"game ini\""), std::string::npos);

  // Read as another page, the names are not found: the skin's absence ends the game.
  const PlayerResult other = Play({"--encoding", "932"});
  EXPECT_EQ(other.ExitCode, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CodePageGameTest,
    ::testing::Values(TTranslatedGame{"1252", "Café", "Æther", "naïve", "Château", "Système"},
                      TTranslatedGame{"1251", "Привет", "Далее", "Выход", "Замок", "Окно"}),
    [](const auto& info) { return std::string("CodePage") + info.param.Page; });

TEST(CodePageChoiceTest, AShiftJisGameOfShortAsciiNamesIsShiftJisAndTheOptionOverridesIt) {
  TempFolder game;
  WriteTitleGame(game);
  TLcfDataBase dataBase;
  dataBase.LoadFromFile(game.File(kDataBaseFileName));
  dataBase.Vocabulary.Text(115) = "Load";
  dataBase.Vocabulary.Text(117) = "Quit";
  dataBase.SaveToFile(game.File(kDataBaseFileName));
  game.Write("script.txt", "30 dump state.json\n31 quit\n");
  const std::vector<std::string> args = {"--headless", "--game",     game.Path(),
                                         "--script",   "script.txt", "TestPlay"};
  ASSERT_EQ(RunPlayer(args, game.Path()).ExitCode, 0);
  EXPECT_NE(
      game.Read("state.json").find("\"encoding\": {\"name\": \"932\", \"source\": \"detected\"}"),
      std::string::npos);

  std::vector<std::string> forced = args;
  forced.insert(forced.begin(), {"--encoding", "1252"});
  ASSERT_EQ(RunPlayer(forced, game.Path()).ExitCode, 0);
  EXPECT_NE(
      game.Read("state.json").find("\"encoding\": {\"name\": \"1252\", \"source\": \"option\"}"),
      std::string::npos);

  const PlayerResult unknown =
      RunPlayer({"--encoding", "ebcdic", "--game", game.Path()}, game.Path());
  EXPECT_EQ(unknown.ExitCode, 2);
  EXPECT_NE(unknown.Stderr.find("932, 1252, 1251, 1250, 1253, 1254, 1257, 874, 936, 949, 950"),
            std::string::npos)
      << unknown.Stderr;
}

}  // namespace
}  // namespace zenval
