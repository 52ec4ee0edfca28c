/*
 * Reads a file in 64 KiB chunks until end of input, counting bytes as they arrive instead of
 * relying on a reported size.
 */
#include "platform/system/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lancers {

std::optional<std::string> ReadFileText(const std::string& path, size_t maxBytes,
                                        std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  // Opening a folder read-only can succeed, so it is caught here with a clearer reason than a
  // failed read gives.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    error = "is a folder, not a file";
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data arrived; try again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // The reason is taken before closing, which may change errno.
      error = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    // Checked before appending, so exactly maxBytes is still accepted.
    if (text.size() + static_cast<size_t>(got) > maxBytes) {
      ::close(fd);
      error = "holds more than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return text;
}

}  // namespace lancers
