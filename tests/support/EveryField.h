#pragma once

// Records with every field away from its default, set through their field tables, for the
// round-trip tests of the database's records.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/Catalog.h"

namespace zenval {

// Each field gets a value of its own, unequal to its default; each embedded list holds items 1
// and 3, filled likewise, and each embedded record is filled. Blocks are three bytes that no
// per-id array would trim.
inline void FillEveryField(TCatalogBaseItem& record) {
  for (const TCatalogVarData& field : record.Fields()) {
    const int32_t mark = field.ChunkId;
    switch (field.Kind) {
      case ECatalogKind::Integer:
        field.Ref<int32_t>(record) = field.OmitDefault + 1000 + mark;
        break;
      case ECatalogKind::Flag:
        field.Ref<bool>(record) = field.OmitDefault == 0;
        break;
      case ECatalogKind::Real:
        field.Ref<double>(record) = field.RealDefault + 0.5;
        break;
      case ECatalogKind::String:
        field.Ref<std::string>(record) = "F" + std::to_string(mark);
        break;
      case ECatalogKind::FixedBlock: {
        auto* bytes = static_cast<uint8_t*>(field.Member(record));
        for (uint32_t at = 0; at < field.Size; ++at)
          bytes[at] = static_cast<uint8_t>(mark + 7 * at + 3);
        break;
      }
      case ECatalogKind::VariableBlock:
        field.Ref<std::vector<uint8_t>>(record) = {3, static_cast<uint8_t>(mark), 4};
        break;
      case ECatalogKind::List: {
        TCatalog& list = field.Ref<TCatalog>(record);
        list.Clear();
        FillEveryField(list.ItemById(1));
        FillEveryField(list.ItemById(3));
        break;
      }
      case ECatalogKind::Record:
        FillEveryField(field.Ref<TCatalogBaseItem>(record));
        break;
      case ECatalogKind::None:
        break;
    }
  }
}

}  // namespace zenval
