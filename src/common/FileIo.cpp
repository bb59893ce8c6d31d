#include "common/FileIo.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace zenval {

namespace {

// A temporary is named after its target: TARGET.tmpPID-N.
constexpr std::string_view kTemporaryMark = ".tmp";

std::string TemporaryName(const std::string& target, unsigned number) {
  return target + std::string(kTemporaryMark) + std::to_string(getpid()) + "-" +
         std::to_string(number);
}

// The process id in a temporary's name, or 0 for a name of any other form or of a target that
// isTarget does not take.
pid_t TemporaryOwner(std::string_view name, const std::function<bool(std::string_view)>& isTarget) {
  const size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0 || !isTarget(name.substr(0, mark))) return 0;
  const std::string_view rest = name.substr(mark + kTemporaryMark.size());
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
  pid_t pid = 0;
  const char* end = rest.data() + dash;
  if (std::from_chars(rest.data(), end, pid).ptr != end || pid <= 0) return 0;
  unsigned number = 0;
  const char* last = rest.data() + rest.size();
  if (std::from_chars(end + 1, last, number).ptr != last) return 0;
  return pid;
}

bool ProcessRuns(pid_t pid) {
  return kill(pid, 0) == 0 || errno != ESRCH;
}

// Makes a rename in the folder last; some file systems cannot flush a folder, and the new file
// is in place by then anyway, so a failure here is no failure of the write.
void FlushFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path();
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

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
      Path = TemporaryName(Target, counter++);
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
    FlushFolderOf(Target);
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
  // The rename needs only the folder to be writable; a file made read-only stays as it is.
  // Mode bits count as well as access, since they are all that tells root of it.
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 &&
      ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0))
    throw std::runtime_error("Cannot write \"" + path + "\": " + std::strerror(EACCES));
  TemporaryFile temporary(path);
  temporary.Write(bytes);
  temporary.Commit();
}

void RemoveStaleTemporaries(const std::string& folder,
                            const std::function<bool(std::string_view)>& isTarget) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const pid_t owner = TemporaryOwner(entry.path().filename().native(), isTarget);
    if (owner != 0 && !ProcessRuns(owner) && entry.is_regular_file(error))
      std::filesystem::remove(entry.path(), error);
  }
}

bool CanCreateFilesIn(const std::string& folder) {
  try {
    // Created exclusively as every temporary is, and removed again when it goes out of scope.
    const TemporaryFile probe((std::filesystem::path(folder) / "probe").native());
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace zenval
