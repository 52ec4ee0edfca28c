/* What the web build links that the desktop takes from the machine's libraries. */

/* stb's image reader and PNG writer: Debian builds them into libstb, the page compiles them. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <errno.h>
#include <sys/resource.h>
#include <sys/types.h>

/* A page starts no processes (posix_spawn fails there, so the simulator's workers never
   start); its C library still lacks the wait that would follow. */
pid_t wait4(pid_t pid, int* status, int options, struct rusage* usage) {
  (void)pid;
  (void)status;
  (void)options;
  (void)usage;
  errno = ECHILD;
  return -1;
}
