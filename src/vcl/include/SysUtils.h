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

// A stored window description or a picture that cannot be read: in which file, at which line,
// and what was wrong. The message shows as much of that as is known.
class EReadError : public Exception {
public:
    // An error that names no file of its own (its reason may speak of one).
    explicit EReadError(std::string reason) : EReadError({}, 0, std::move(reason)) {}
    // An error in a file; line 0 when no one line is at fault.
    EReadError(std::string file, int line, std::string reason)
        : Exception(Describe(file, line, reason)), file_(std::move(file)), line_(line),
          reason_(std::move(reason)) {}

    const std::string& File() const noexcept { return file_; }
    int Line() const noexcept { return line_; }
    const std::string& Reason() const noexcept { return reason_; }

private:
    static std::string Describe(const std::string& file, int line, const std::string& reason) {
        if (file.empty()) {
            return reason;
        }
        if (line == 0) {
            return file + ": " + reason;
        }
        return file + ", line " + std::to_string(line) + ": " + reason;
    }

    std::string file_;
    int line_;
    std::string reason_;
};

// The system has run out of something the library needs, such as a timer.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

} // namespace vcl
