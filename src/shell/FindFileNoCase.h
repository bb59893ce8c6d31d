#pragma once

// Finds one file of a game folder whatever the case of its name, as games made on Windows
// expect.

#include <optional>
#include <string>

namespace zenval {

// The path of the regular file in folder whose name equals name but for the case of its ASCII
// letters (the exact name first, else the lowest of the names that match); nothing when there
// is none or when name is not a plain file name (empty, "." or "..", or with a separator).
std::optional<std::string> FindFileNoCase(const std::string& folder, const std::string& name);

}  // namespace zenval
