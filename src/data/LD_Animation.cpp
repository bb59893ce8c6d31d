#include "data/LD_Animation.h"

#include <algorithm>

namespace zenval {

namespace {

constexpr TCatalogVarData kTimingFields[] = {
    IntField<&TLcfAnimationTimingItem::Frame>(1, "Frame", 0),
    RecordField<&TLcfAnimationTimingItem::Sound>(2, "Sound"),
    FixedField<&TLcfAnimationTimingItem::FlashScope>(3, "FlashScope", kAnimationEffectNone),
    IntField<&TLcfAnimationTimingItem::FlashRed>(4, "FlashRed", 31),
    IntField<&TLcfAnimationTimingItem::FlashGreen>(5, "FlashGreen", 31),
    IntField<&TLcfAnimationTimingItem::FlashBlue>(6, "FlashBlue", 31),
    IntField<&TLcfAnimationTimingItem::FlashStrength>(7, "FlashStrength", 31),
    IntField<&TLcfAnimationTimingItem::Shake>(8, "Shake", kAnimationEffectNone),
};
static_assert(IsFieldTable(kTimingFields));

constexpr TCatalogVarData kCellFields[] = {
    FlagField<&TLcfAnimationCellItem::Visible>(1, "Visible", true),
    IntField<&TLcfAnimationCellItem::CellIndex>(2, "CellIndex", 0),
    IntField<&TLcfAnimationCellItem::X>(3, "X", 0),
    IntField<&TLcfAnimationCellItem::Y>(4, "Y", 0),
    IntField<&TLcfAnimationCellItem::Zoom>(5, "Zoom", 100),
    IntField<&TLcfAnimationCellItem::Red>(6, "Red", 100),
    IntField<&TLcfAnimationCellItem::Green>(7, "Green", 100),
    IntField<&TLcfAnimationCellItem::Blue>(8, "Blue", 100),
    IntField<&TLcfAnimationCellItem::Saturation>(9, "Saturation", 100),
    IntField<&TLcfAnimationCellItem::Transparency>(10, "Transparency", 0),
};
static_assert(IsFieldTable(kCellFields));

constexpr TCatalogVarData kPatternFields[] = {
    ListField<&TLcfAnimationPatternItem::Cells>(1, "Cells"),
};
static_assert(IsFieldTable(kPatternFields));

constexpr TCatalogVarData kAnimationFields[] = {
    StringField<&TLcfAnimationItem::Name>(1, "Name").OmittedWhenEmpty(),
    StringField<&TLcfAnimationItem::FileName>(2, "FileName").OmittedWhenEmpty(),
    FlagField<&TLcfAnimationItem::LargeCells>(3, "LargeCells", false),
    ListField<&TLcfAnimationItem::Timings>(6, "Timings"),
    FixedField<&TLcfAnimationItem::Scope>(9, "Scope", 0),
    FixedField<&TLcfAnimationItem::Position>(10, "Position", kAnimationBottom),
    ListField<&TLcfAnimationItem::Frames>(12, "Frames"),
};
static_assert(IsFieldTable(kAnimationFields));

}  // namespace

std::span<const TCatalogVarData> TLcfAnimationTimingItem::Fields() const {
  return kTimingFields;
}

std::span<const TCatalogVarData> TLcfAnimationCellItem::Fields() const {
  return kCellFields;
}

// A transparency outside 0 … 100 would give an opacity outside the byte.
int32_t TLcfAnimationCellItem::Opacity() const {
  return (100 - std::clamp(Transparency, 0, 100)) * 255 / 100;
}

std::span<const TCatalogVarData> TLcfAnimationPatternItem::Fields() const {
  return kPatternFields;
}

std::span<const TCatalogVarData> TLcfAnimationItem::Fields() const {
  return kAnimationFields;
}

void TLcfAnimationItem::Clear() {
  TCatalogItem::Clear();
  Frames.SetCount(kDefaultAnimationFrames);
}

}  // namespace zenval
