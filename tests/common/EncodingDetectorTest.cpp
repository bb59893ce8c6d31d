#include "common/EncodingDetector.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/NamedCase.h"

namespace zenval {
namespace {

struct DetectCase : TNamedCase {
  int Page;                        // the page the texts are stored in
  std::vector<const char*> Texts;  // as UTF-8
  int Detected;
};

// The texts as a game of that page stores them.
std::vector<std::string> Stored(const DetectCase& c) {
  const TTextEncoding encoding = *TTextEncoding::Named(std::to_string(c.Page));
  std::vector<std::string> stored;
  for (const char* text : c.Texts) stored.push_back(encoding.FromUtf8(text).value());
  return stored;
}

class DetectEncodingTest : public testing::TestWithParam<DetectCase> {};

TEST_P(DetectEncodingTest, FindsThePageTheTextsAreStoredIn) {
  EXPECT_EQ(DetectEncoding(Stored(GetParam())).CodePage(), GetParam().Detected);
}

INSTANTIATE_TEST_SUITE_P(
    Games, DetectEncodingTest,
    testing::Values(
        DetectCase{{"NoTextsAtAll"}, 932, {}, 932},
        DetectCase{{"OnlyShortAsciiNames"}, 1252, {"Alex", "Potion", "Hero", "MAP0001"}, 932},
        DetectCase{{"Japanese"},
                   932,
                   {"ポーション", "を手に入れた！", "つづきから", "終了", "\\Nの攻撃！"},
                   932},
        DetectCase{{"JapaneseWithHalfWidthKatakana"}, 932, {"ｱﾚｯｸｽ", "ﾎﾟｰｼｮﾝ", "回復した"}, 932},
        DetectCase{{"JapaneseWithSymbolsAlone"}, 932, {"★", "→", "♪", "ポーション"}, 932},
        DetectCase{{"JapaneseInHalfWidthKatakanaAlone"}, 932, {"ﾎﾟｰｼｮﾝ", "ｶﾞｲｺﾂ", "ﾊﾞｰﾄﾞ"}, 932},
        DetectCase{{"Western"}, 1252, {"Café", "Æther", "naïve", "New Game"}, 1252},
        DetectCase{{"WesternThatIsValidShiftJis"}, 1252, {"Æther", "Élan"}, 1252},
        DetectCase{{"WesternSentences"},
                   1252,
                   {"Vous avez trouvé une épée.", "Größe", "¿Dónde está?", "Soñar"},
                   1252},
        DetectCase{{"Cyrillic"}, 1251, {"Привет", "Меч героя", "Новая игра"}, 1251},
        DetectCase{{"CyrillicShortNames"}, 1251, {"Меч", "Щит", "Эльф"}, 1251},
        DetectCase{{"CentralEuropean"}, 1250, {"Zażółć gęślą jaźń", "Miecz", "Łódź"}, 1250},
        DetectCase{{"Greek"}, 1253, {"Καλημέρα", "Νέο παιχνίδι", "Σπαθί"}, 1253},
        DetectCase{{"Turkish"}, 1254, {"Kılıç", "Yeni oyun", "Güçlü iksir", "Işık"}, 1254},
        DetectCase{{"Thai"}, 874, {"เริ่มเกมใหม่", "ดาบ", "ออกจากเกม"}, 874},
        DetectCase{{"SimplifiedChinese"}, 936, {"你好世界", "新游戏", "继续", "结束"}, 936},
        DetectCase{{"Korean"}, 949, {"안녕하세요 용사님", "새 게임", "이어하기"}, 949},
        DetectCase{{"TraditionalChinese"}, 950, {"中文遊戲", "新遊戲", "繼續", "結束"}, 950}),
    TCaseName());

TEST(DetectEncodingTest, ATranslatedGameIsFoundThroughTheJapaneseNamesItKept) {
  std::vector<std::string> texts;
  for (const char* name : {"基本動作(待機)", "右手攻撃", "左手攻撃", "特殊技能", "死亡", "ダメージ",
                           "状態異常", "防御", "歩き(左)", "歩き(右)", "勝利", "アイテム"})
    texts.push_back(TTextEncoding::ShiftJis().FromUtf8(name).value());
  for (const char* text : {"Café", "Système", "Æther"})
    texts.push_back(TTextEncoding::Named("1252")->FromUtf8(text).value());
  EXPECT_EQ(DetectEncoding(texts).CodePage(), 1252);
}

TEST(DetectEncodingTest, AJapaneseGameKeepsItsPageThroughOneBrokenText) {
  const TTextEncoding sjis = TTextEncoding::ShiftJis();
  std::vector<std::string> texts(150, sjis.FromUtf8("ポーションを手に入れた！").value());
  texts.push_back("\x82");  // a lead byte alone
  EXPECT_EQ(DetectEncoding(texts), sjis);
}

}  // namespace
}  // namespace zenval
