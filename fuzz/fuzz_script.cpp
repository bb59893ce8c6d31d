// Arbitrary bytes read as an automation script: parsing succeeds or ends in the usage error,
// and the actions come out in frame order with absolute file names.

#include <string_view>

#include "FuzzSupport.h"
#include "shell/Automation.h"
#include "shell/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<zenval::TScriptAction> actions;
  try {
    actions = zenval::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size),
                                  "/nonexistent");
  } catch (const zenval::EUsageError&) {
    return 0;
  }
  for (size_t i = 0; i < actions.size(); ++i) {
    if (i > 0) zenval::FuzzCheck(actions[i - 1].Frame <= actions[i].Frame);
    const std::string& path = actions[i].Path;
    zenval::FuzzCheck(path.empty() || path.front() == '/');
  }
  return 0;
}
