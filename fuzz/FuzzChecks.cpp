// The fuzz targets' shared check of read errors.
#include "FuzzChecks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

void Broken(std::string_view expectation, std::string_view message) {
    std::fprintf(stderr, "\nbroken invariant: %.*s\nmessage: %.*s\n",
                 static_cast<int>(expectation.size()), expectation.data(),
                 static_cast<int>(message.size()), message.data());
    std::abort();
}

void NamesWhatIsWrong(std::string_view message, std::string_view fileName, std::string_view text) {
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    });
    if (blank) {
        if (message != std::string(fileName) + ": the description is empty") {
            Broken("a blank description is called empty", message);
        }
        return;
    }
    const std::string prefix = std::string(fileName) + ", line ";
    if (!message.starts_with(prefix)) {
        Broken("the message starts with the file name and a line", message);
    }
    std::string_view rest = message.substr(prefix.size());
    long line = 0;
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 9) {
        line = line * 10 + (rest[digits] - '0');
        ++digits;
    }
    const long lines = 1 + std::count(text.begin(), text.end(), '\n');
    if (digits == 0 || line < 1 || line > lines) {
        Broken("the line number is one of the text's lines", message);
    }
    rest = rest.substr(digits);
    if (!rest.starts_with(": ") || rest.size() <= 2) {
        Broken("the line number is followed by what was wrong", message);
    }
}

} // namespace fuzzcheck
