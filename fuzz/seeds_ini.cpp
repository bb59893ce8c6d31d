// Writes the seed corpus of fuzz_ini into the folder named on the command line: a game's ini
// and a settings file as players write them.

#include <string>
#include <vector>

#include "SeedMain.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  const auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  WriteSeed(folder, "game",
            text("[ZENVAL_RT]\r\nGameTitle=\x83\x65\x83\x58\x83\x67\r\nFullPackageFlag=1\r\n"));
  WriteSeed(folder, "settings",
            text("; zenval\n[zenval]\nRuntimePackagePath = \"/usr/share/rtp\"\nScale=2\n"
                 "[keys]\nDecide=Return\n[ZENVAL_RT]\nGameTitle=x\n"));
}

}  // namespace zenval
