// The demo-asset generator: writes the demo game's generated files into the game folder named
// on the command line. Today that is the database, with every table at its defaults.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "data/DataBaseObj.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s GAMEDIR\n", argv[0]);
    return 2;
  }
  try {
    zenval::TLcfDataBase database;
    database.SaveToFile((std::filesystem::path(argv[1]) / zenval::kDataBaseFileName).string());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
