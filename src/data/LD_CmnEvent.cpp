/*
 * Lists the stored chunks of a common event; the script chunks, 21 and 22, are handled by the base
 * class, which decodes them on loading and encodes the script on saving.
 */
#include "data/LD_CmnEvent.h"

namespace zenval {

namespace {

constexpr TCatalogVarData kCommonEventFields[] = {
    StringField<&TLcfCommonEventItem::Name>(1, "Name").OmittedWhenEmpty(),
    FixedField<&TLcfCommonEventItem::Trigger>(11, "Trigger", kCommonEventCalled),
    FlagField<&TLcfCommonEventItem::SwitchCondition>(12, "SwitchCondition", false),
    IntField<&TLcfCommonEventItem::Switch>(13, "Switch", 1),
    ScriptSizeField(21),
    ScriptDataField(22),
};
static_assert(IsFieldTable(kCommonEventFields));

}  // namespace

std::span<const TCatalogVarData> TLcfCommonEventItem::Fields() const {
  return kCommonEventFields;
}

}  // namespace zenval
