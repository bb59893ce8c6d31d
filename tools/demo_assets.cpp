// The demo-asset generator: writes the demo game's pictures, music and sounds into the game
// folder named on the command line. The data files are built from demo/*.json by zenval-data.

#include <cstdio>
#include <exception>

#include "tools/DemoAssets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s GAMEDIR\n", argv[0]);
    return 2;
  }
  try {
    zenval::WriteDemoAssets(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
