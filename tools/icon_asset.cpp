// The icon generator: writes the program's icon into a hicolor theme folder, as
// SIZE/apps/zenval.png for the sizes a desktop asks for most. Runs at build time; the same
// program always writes the same bytes.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "common/FileIo.h"
#include "graphics/AuroraPng.h"
#include "tools/DemoIcon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s THEMEDIR\n", argv[0]);
    return 2;
  }
  try {
    for (const int scale : {1, 2, 4}) {
      const std::string size = std::to_string(zenval::kIconSize * scale);
      const std::filesystem::path folder =
          std::filesystem::path(argv[1]) / (size + "x" + size) / "apps";
      std::filesystem::create_directories(folder);
      zenval::WriteFileAtomically((folder / "zenval.png").string(),
                                  zenval::WritePng(zenval::DrawIcon(scale)));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
