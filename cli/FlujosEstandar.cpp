#include "cli/FlujosEstandar.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kiv::kivc {

void AbrirFlujosCerrados()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is the one closed, as the ones below it
        // are open by now.
        const int nulo = ::open("/dev/null", O_RDWR);
        if (nulo >= 0 && nulo != fd) {
            ::dup2(nulo, fd);
            ::close(nulo);
        }
    }
}

} // namespace kiv::kivc
