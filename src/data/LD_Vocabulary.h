#pragma once

// Every text that the system itself shows (battle messages, menu commands, status labels, the
// shop's and the inn's words), each one string chunk of the vocabulary, reached by its chunk
// number. An empty text shows as nothing.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "data/Catalog.h"

namespace zenval {

// The texts of one shop style, in chunk order.
struct TLcfVocabularyShop {
  std::array<std::string, 11> Texts;
};

// The texts of one inn style, in chunk order.
struct TLcfVocabularyInn {
  std::array<std::string, 5> Texts;
};

inline constexpr int32_t kShopStyleCount = 3;
inline constexpr int32_t kInnStyleCount = 2;

class TLcfVocabulary final : public TCatalogBaseItem {
 public:
  TLcfVocabulary() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  // The text of a vocabulary chunk, the shop and inn chunks included; std::out_of_range for a
  // number that is no vocabulary chunk.
  const std::string& Text(int32_t chunk) const;
  std::string& Text(int32_t chunk);
  // Style 0 … 2 (chunks 41, 54, 67 onward); std::out_of_range otherwise.
  const TLcfVocabularyShop& ShopTexts(int32_t style) const;
  // Style 0 or 1 (chunks 80, 85 onward); std::out_of_range otherwise.
  const TLcfVocabularyInn& InnTexts(int32_t style) const;

  // The chunk numbers, ascending.
  static std::span<const int32_t> Chunks();

 private:
  static constexpr int32_t kLastChunk = 153;

  // Texts of the chunks outside the shop and inn ranges, by chunk number.
  std::array<std::string, kLastChunk + 1> Texts_;
  std::array<TLcfVocabularyShop, kShopStyleCount> Shops_;
  std::array<TLcfVocabularyInn, kInnStyleCount> Inns_;
};

}  // namespace zenval
