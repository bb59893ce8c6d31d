#include "data/LD_Attrib.h"

namespace zenval {

namespace {

constexpr TCatalogVarData kAttribFields[] = {
    StringField<&TLcfAttribItem::Name>(1, "Name").OmittedWhenEmpty(),
    FixedField<&TLcfAttribItem::AttribType>(2, "AttribType", 0),
    IntField<&TLcfAttribItem::RateA>(11, "RateA", 300),
    IntField<&TLcfAttribItem::RateB>(12, "RateB", 200),
    IntField<&TLcfAttribItem::RateC>(13, "RateC", 100),
    IntField<&TLcfAttribItem::RateD>(14, "RateD", 50),
    IntField<&TLcfAttribItem::RateE>(15, "RateE", 0),
};
static_assert(IsFieldTable(kAttribFields));

}  // namespace

std::span<const TCatalogVarData> TLcfAttribItem::Fields() const {
  return kAttribFields;
}

int32_t TLcfAttribItem::Rate(int32_t rank) const {
  const int32_t rates[] = {RateA, RateB, RateC, RateD, RateE};
  return rank >= 0 && rank < 5 ? rates[rank] : 0;
}

}  // namespace zenval
