#pragma once

// Calling another scene: the caller fills a request and switches to the called scene, which
// takes the request when it starts and, when it ends, writes its result back through the
// request's handle. The caller keeps the result; a handle whose caller has gone (a reset or a
// load freed it) writes nothing, so no scene writes into state that no longer exists.

#include <memory>
#include <optional>
#include <utility>

namespace zenval {

template <class T>
class TSceneResultHandle {
 public:
  TSceneResultHandle() = default;
  // False when no caller waits for the result any more.
  bool Write(T value) const {
    const std::shared_ptr<std::optional<T>> target = Target_.lock();
    if (!target) return false;
    *target = std::move(value);
    return true;
  }

 private:
  template <class>
  friend class TSceneResult;
  explicit TSceneResultHandle(std::weak_ptr<std::optional<T>> target)
      : Target_(std::move(target)) {}

  std::weak_ptr<std::optional<T>> Target_;
};

// Held by the caller; empty until the called scene writes.
template <class T>
class TSceneResult {
 public:
  TSceneResultHandle<T> Handle() const { return TSceneResultHandle<T>(Value_); }
  // The result once written, emptying it.
  std::optional<T> Take() { return std::exchange(*Value_, std::nullopt); }

 private:
  std::shared_ptr<std::optional<T>> Value_ = std::make_shared<std::optional<T>>();
};

// What the save screen is called for. The result is the slot saved or loaded, or 0 when the
// player cancelled.
struct TSaveFileRequest {
  bool Saving = false;
  // A save returns to the main menu, else to the map.
  bool FromMenu = false;
  TSceneResultHandle<int> Slot;
};

// The requests of called scenes, each waiting for its scene to start.
struct TSceneCalls {
  std::optional<TSaveFileRequest> SaveFile;
};

}  // namespace zenval
