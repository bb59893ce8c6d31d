#pragma once

// A list table of the database: a numbered list whose checked look-ups raise the table's own
// message for a number, or a list position, that it lacks.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "data/Catalog.h"

namespace zenval {

template <class T, const char* Message>
class TLcfTable : public TCatalogOf<T> {
 public:
  T& Get(int32_t id) const {
    if (T* item = this->Find(id)) return *item;
    throw std::runtime_error(Message);
  }
  // Common events and animations are also reached by list position.
  T& GetAt(size_t index) const {
    if (T* item = this->ItemAt(index)) return *item;
    throw std::runtime_error(Message);
  }
};

}  // namespace zenval
