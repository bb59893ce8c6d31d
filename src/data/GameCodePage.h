#pragma once

// The code page of a game's text, chosen as the player chooses it once the database and the map
// tree have loaded.

#include <functional>
#include <optional>
#include <string>

#include "common/TextEncoding.h"
#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"
#include "files/GameEncoding.h"
#include "files/IniFile.h"

namespace zenval {

// ChooseEncoding from the option, the user's settings and the game's ini, else from the game's
// title and the texts of its database and map tree.
TEncodingChoice ChooseGameEncoding(std::optional<TTextEncoding> option, const TIniFile& settings,
                                   const TIniFile& gameIni, const TLcfDataBase& dataBase,
                                   const TLcfMapTree& mapTree,
                                   const std::function<void(const std::string&)>& notice);

}  // namespace zenval
