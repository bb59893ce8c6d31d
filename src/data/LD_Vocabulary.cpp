/*
 * Gives every vocabulary chunk a row in the field table, built at compile time from a short list
 * of number ranges. Each row reaches its string through Text, which sends a chunk number to the
 * shop texts, the inn texts or the array for the rest. The table and direct look-ups thus share
 * one mapping, and a number outside the ranges throws.
 */
#include "data/LD_Vocabulary.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

namespace zenval {

namespace {

struct TChunkRange {
  int32_t First;
  int32_t Last;
};

// First and last number inclusive, ascending and without overlap, because Text does a binary
// search on the expanded list. Shop and inn chunks are included; 80 to 89 covers both inn styles.
constexpr TChunkRange kRanges[] = {
    {2, 2},     {4, 39},    {41, 51},   {54, 64},   {67, 77},   {80, 89},   {92, 93},   {95, 95},
    {101, 108}, {110, 110}, {112, 112}, {114, 115}, {117, 140}, {146, 148}, {151, 153},
};

constexpr size_t CountChunks() {
  size_t count = 0;
  for (const TChunkRange& range : kRanges) count += range.Last - range.First + 1;
  return count;
}

constexpr auto kChunks = [] {
  std::array<int32_t, CountChunks()> chunks{};
  size_t at = 0;
  for (const TChunkRange& range : kRanges)
    for (int32_t id = range.First; id <= range.Last; ++id) chunks[at++] = id;
  return chunks;
}();

constexpr int32_t kShopFirst[kShopStyleCount] = {41, 54, 67};
constexpr int32_t kInnFirst[kInnStyleCount] = {80, 85};

// "Text" and the chunk number, a name for each row.
template <int32_t Id>
struct TTextName {
  static constexpr auto Value = [] {
    // Eight characters hold the word, up to three digits and the closing zero, which the unset
    // elements supply. For 41, scale starts at 10 and gives 4, then 1, so the name is Text41.
    std::array<char, 8> name{'T', 'e', 'x', 't'};
    size_t at = 4;
    for (int32_t scale = Id >= 100 ? 100 : Id >= 10 ? 10 : 1; scale > 0; scale /= 10)
      name[at++] = static_cast<char>('0' + Id / scale % 10);
    return name;
  }();
};

template <int32_t Id>
void* TextAddress(const TCatalogBaseItem& item) {
  // The item must be a TLcfVocabulary, since the downcast is not checked.
  auto& vocabulary = const_cast<TLcfVocabulary&>(static_cast<const TLcfVocabulary&>(item));
  return &vocabulary.Text(Id);
}

template <int32_t Id>
constexpr TCatalogVarData TextRow() {
  TCatalogVarData field;
  field.ChunkId = Id;
  field.Kind = ECatalogKind::String;
  field.Name = TTextName<Id>::Value.data();
  field.Member = &TextAddress<Id>;
  return field;
}

template <size_t... I>
constexpr auto MakeFields(std::index_sequence<I...>) {
  return std::array<TCatalogVarData, sizeof...(I)>{TextRow<kChunks[I]>()...};
}

constexpr auto kFields = MakeFields(std::make_index_sequence<kChunks.size()>());
// IsFieldTable cannot take the built names in a constant expression where null-pointer checks
// are kept (the sanitizer builds); the names are never empty, so the order is what to check.
static_assert(std::ranges::adjacent_find(kChunks, std::greater_equal{}) == kChunks.end() &&
              kChunks.front() > 0 && kChunks.back() <= 999);

[[noreturn]] void NoSuch(const char* what, int32_t number) {
  throw std::out_of_range(std::string("the vocabulary has no ") + what + " " +
                          std::to_string(number));
}

}  // namespace

std::span<const TCatalogVarData> TLcfVocabulary::Fields() const {
  return kFields;
}

std::span<const int32_t> TLcfVocabulary::Chunks() {
  return kChunks;
}

std::string& TLcfVocabulary::Text(int32_t chunk) {
  // Chunk 56 misses style 0, as 56 - 41 = 15 is past its 11 texts, and becomes text 2 of style 1.
  for (int32_t style = 0; style < kShopStyleCount; ++style) {
    const int32_t index = chunk - kShopFirst[style];
    if (index >= 0 && index < static_cast<int32_t>(Shops_[style].Texts.size()))
      return Shops_[style].Texts[index];
  }
  for (int32_t style = 0; style < kInnStyleCount; ++style) {
    const int32_t index = chunk - kInnFirst[style];
    if (index >= 0 && index < static_cast<int32_t>(Inns_[style].Texts.size()))
      return Inns_[style].Texts[index];
  }
  // Keeps numbers in the gaps between ranges, and those past the array's end, from reaching
  // Texts_. A range added beyond 153 needs a larger kLastChunk too.
  if (!std::binary_search(kChunks.begin(), kChunks.end(), chunk)) NoSuch("text", chunk);
  return Texts_[chunk];
}

const std::string& TLcfVocabulary::Text(int32_t chunk) const {
  return const_cast<TLcfVocabulary&>(*this).Text(chunk);
}

const TLcfVocabularyShop& TLcfVocabulary::ShopTexts(int32_t style) const {
  if (style < 0 || style >= kShopStyleCount) NoSuch("shop style", style);
  return Shops_[style];
}

const TLcfVocabularyInn& TLcfVocabulary::InnTexts(int32_t style) const {
  if (style < 0 || style >= kInnStyleCount) NoSuch("inn style", style);
  return Inns_[style];
}

}  // namespace zenval
