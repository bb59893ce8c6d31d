#include "data/CodePageSample.h"

#include "common/EncodingDetector.h"

namespace zenval {

std::vector<std::string> CodePageSample(std::string_view title, const TLcfDataBase& dataBase,
                                        const TLcfMapTree& mapTree) {
  TEncodingSample sample;
  sample.Add(title);
  const TTextVisitor add = [&sample](const std::string& text) { sample.Add(text); };
  dataBase.ForEachText(add);
  mapTree.ForEachText(add);
  return sample.Take();
}

}  // namespace zenval
