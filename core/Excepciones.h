// Errors of the system. Each carries the exact text that the user sees; the
// command layer shows what() in a message box or the general error handler.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kiv {

// Base of every error the system raises itself.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A uniqueness rule of a row or a matrix was broken.
class EElementoDuplicado : public Exception {
public:
    using Exception::Exception;
};

// A position outside a list: "List index out of bounds (%d)".
class EListError : public Exception {
public:
    using Exception::Exception;
};

// A sorted name list that refuses duplicates was given one.
class EStringListError : public Exception {
public:
    using Exception::Exception;
};

// A signed 32-bit count that would overflow: "Integer overflow".
class EIntOverflow : public Exception {
public:
    EIntOverflow() : Exception("Integer overflow") {}
};

// A value outside its allowed range: "Range check error".
class ERangeError : public Exception {
public:
    ERangeError() : Exception("Range check error") {}
};

// Text that does not read as an integer: "Invalid numeric input".
class EConvertError : public Exception {
public:
    EConvertError() : Exception("Invalid numeric input") {}
};

// A file that cannot be opened, read, created or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

[[noreturn]] inline void ErrorIndice(std::int64_t posicion)
{
    throw EListError("List index out of bounds (" + std::to_string(posicion) + ")");
}

// a + b as a signed 32-bit sum; raises "Integer overflow" instead of wrapping.
inline std::int32_t SumarSinDesborde(std::int32_t a, std::int32_t b)
{
    std::int32_t suma = 0;
    if (__builtin_add_overflow(a, b, &suma)) throw EIntOverflow();
    return suma;
}

} // namespace kiv
