// Writes the seed corpus of fuzz_script into the folder named on the command line: scripts
// with every action, keys, controller and mouse buttons, comments and a byte-order mark.

#include <string>
#include <vector>

#include "SeedMain.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  const auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  WriteSeed(folder, "every-action",
            text("# the title\n40 tap Down\n50 tap Return 3\n60 down Left Shift\n61 up Left Shift\n"
                 "70 shot title.png\n80 dump state.json\n90 quit\n"));
  WriteSeed(folder, "buttons",
            text("\xEF\xBB\xBF"
                 "10 tap Pad A\n12 down Keypad 8\n13 up Keypad 8\n"
                 "20 tap Mouse Left\n"));
}

}  // namespace zenval
