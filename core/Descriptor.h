// An open file descriptor, closed when it goes out of scope, and the write
// loop that every writer of the program shares.
#pragma once

#include <cerrno>
#include <string_view>
#include <unistd.h>

namespace kiv {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& otro) noexcept : fd_(otro.fd_) { otro.fd_ = -1; }
    Descriptor& operator=(Descriptor&& otro) noexcept
    {
        if (this != &otro) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = otro.fd_;
            otro.fd_ = -1;
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd() const { return fd_; }
    // Closes now, so that a failed close is reported (-1, errno set).
    int Cerrar()
    {
        const int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

// Writes every byte, going on after a short write or an interruption; false
// with errno set when the system refuses.
inline bool EscribirTodo(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace kiv
