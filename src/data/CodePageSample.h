#pragma once

// What the code page of a game's text is judged from.

#include <string>
#include <string_view>
#include <vector>

#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"

namespace zenval {

// The game's title and the texts of its database and map tree, as many as DetectEncoding looks
// at.
std::vector<std::string> CodePageSample(std::string_view title, const TLcfDataBase& dataBase,
                                        const TLcfMapTree& mapTree);

}  // namespace zenval
