#pragma once

namespace zenval {

// Base of the exceptions that steer the program rather than report errors (the reset,
// the silent abort, the end of a battle). It does not derive from std::exception, so
// that no handler written for errors swallows one of them.
struct ControlFlowException {
  virtual ~ControlFlowException() = default;
};

}  // namespace zenval
