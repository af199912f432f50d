#include "app/startup/StandardDescriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void openClosedStandardDescriptors()
{
    // In this order open() takes the lowest free number: the one found closed.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
}
