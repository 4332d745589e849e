// The errors the class library raises, each carrying the message a player is shown.
#pragma once

#include <exception>
#include <string>

namespace vcl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A stored window description or a picture that cannot be read.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// The system has run out of something the library needs, such as a timer.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

} // namespace vcl
