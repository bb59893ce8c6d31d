// The demo-asset generator: writes the demo game's generated files into the game folder named
// on the command line. Today that is the database, with every table at its defaults, and a map
// tree with one map of 20 × 15 tiles, where the party starts.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"

namespace {

void WriteDemoGame(const std::filesystem::path& folder) {
  const auto file = [&folder](const std::string& name) { return (folder / name).string(); };
  zenval::TLcfDataBase().SaveToFile(file(zenval::kDataBaseFileName));

  zenval::TLcfMapTree tree;
  tree.ItemById(1).Name = "MAP0001";
  tree.TreeOrder = {1};
  tree.SelectedMap = 1;
  tree.StartPosition.PartyMap = 1;
  tree.StartPosition.PartyX = 9;
  tree.StartPosition.PartyY = 7;
  tree.SaveToFile(file(zenval::kMapTreeFileName));

  zenval::TLcfMap map;  // 20 × 15 after Clear
  map.SaveToFile(file(zenval::MapFileName(1)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s GAMEDIR\n", argv[0]);
    return 2;
  }
  try {
    WriteDemoGame(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
