/*
 * Lists the single chunk of a name record, which switches and variables share through
 * TLcfNameItem.
 */
#include "data/LD_Switch.h"

namespace zenval {

namespace {

constexpr TCatalogVarData kNameFields[] = {
    StringField<&TLcfNameItem::Name>(1, "Name").OmittedWhenEmpty(),
};
static_assert(IsFieldTable(kNameFields));

}  // namespace

std::span<const TCatalogVarData> TLcfNameItem::Fields() const {
  return kNameFields;
}

}  // namespace zenval
