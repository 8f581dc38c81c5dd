// A file system of a few KiB of its own, mounted for one test, so that a
// write meets a full disk for real. Mounting needs the privilege to mount;
// where it is missing the test says so and skips.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mount.h>

namespace kiv::prueba {

class DiscoPequeno {
public:
    DiscoPequeno(const std::filesystem::path& punto, int kib) : punto_(punto)
    {
        std::filesystem::create_directories(punto_);
        const std::string opciones = "size=" + std::to_string(kib) + "k,mode=0755";
        if (::mount("kiv-prueba", punto_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opciones.c_str()) == 0)
            montado_ = true;
        else motivo_ = std::strerror(errno);
    }
    ~DiscoPequeno()
    {
        if (montado_) ::umount2(punto_.c_str(), MNT_DETACH);
    }
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;

    bool Montado() const { return montado_; }
    // Why it could not be mounted.
    const std::string& Motivo() const { return motivo_; }

private:
    std::filesystem::path punto_;
    bool montado_ = false;
    std::string motivo_;
};

} // namespace kiv::prueba
