#include "common/FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace zenval {

namespace {

// The temporary file beside the target until it has been renamed over it; closed and
// removed if that never happens.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) : Target(target) {
    // open(0666) rather than mkstemp, so that the file gets the umask's mode and not 0600.
    // Names are unique within the process; a leftover of a crashed run that had the same
    // process id only moves us on to the next name.
    static std::atomic<unsigned> counter{0};
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts && Fd < 0; ++attempt) {
      Path = Target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
      Fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (Fd < 0 && errno != EEXIST) break;
    }
    if (Fd < 0) Fail();
  }
  ~TemporaryFile() {
    if (Fd >= 0) close(Fd);
    if (!Renamed) unlink(Path.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t written = write(Fd, bytes.data() + done, bytes.size() - done);
      if (written < 0) {
        if (errno == EINTR) continue;
        Fail();
      }
      done += static_cast<size_t>(written);
    }
  }

  // Flushes the data to the disk before the rename, so the rename never exposes a file whose
  // contents are still only in memory.
  void Commit() {
    if (fsync(Fd) != 0) Fail();
    int fd = Fd;
    Fd = -1;
    if (close(fd) != 0) Fail();
    if (std::rename(Path.c_str(), Target.c_str()) != 0) Fail();
    Renamed = true;
  }

 private:
  [[noreturn]] void Fail() const {
    int error = errno;  // before anything below can touch it
    throw std::runtime_error("Cannot write \"" + Target + "\": " + std::strerror(error));
  }

  std::string Target;
  std::string Path;
  int Fd = -1;
  bool Renamed = false;
};

}  // namespace

void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  TemporaryFile temporary(path);
  temporary.Write(bytes);
  temporary.Commit();
}

}  // namespace zenval
