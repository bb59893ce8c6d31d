#include "data/GameCodePage.h"

#include "common/EncodingDetector.h"

namespace zenval {

TEncodingChoice ChooseGameEncoding(std::optional<TTextEncoding> option, const TIniFile& settings,
                                   const TIniFile& gameIni, const TLcfDataBase& dataBase,
                                   const TLcfMapTree& mapTree,
                                   const std::function<void(const std::string&)>& notice) {
  const auto texts = [&] {
    TEncodingSample sample;
    sample.Add(gameIni.ReadString("ZENVAL_RT", "GameTitle", ""));
    const TTextVisitor add = [&sample](const std::string& text) { sample.Add(text); };
    dataBase.ForEachText(add);
    mapTree.ForEachText(add);
    return sample.Take();
  };
  return ChooseEncoding(option, settings, gameIni, texts, notice);
}

}  // namespace zenval
