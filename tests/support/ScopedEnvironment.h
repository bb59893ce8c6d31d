#pragma once

// Environment variables set (or, with nullptr, unset) for the life of the object, then put
// back as they were.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zenval {

class ScopedEnvironment {
 public:
  ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> variables) {
    for (const auto& [name, value] : variables) {
      const char* old = std::getenv(name);
      Saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      Set(name, value);
    }
  }
  ~ScopedEnvironment() {
    for (auto it = Saved_.rbegin(); it != Saved_.rend(); ++it)
      Set(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> Saved_;
};

}  // namespace zenval
