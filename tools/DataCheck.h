#pragma once

// The checker behind `zenval-data check GAMEDIR`: loads a game's data files the way the player
// does and reports what would stop it or go wrong in play.

#include <ostream>
#include <string>

namespace zenval {

// Writes the code page of the game's text and how the player chooses it ("text: code page 1252
// (detected)") once both data files have loaded, then one line per problem to report, each
// naming the file and the place in it: missing or
// unreadable data files, numbers that name no record, map-tree parent cycles, stored layers of
// another size than their map, resources that the look-up cannot find, pictures that the
// player cannot read, and an empty system graphic, title or game-over picture. 0 when there was
// nothing to report, 1 otherwise.
int CheckGame(const std::string& folder, std::ostream& report);

}  // namespace zenval
