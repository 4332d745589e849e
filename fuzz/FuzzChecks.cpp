// The fuzz targets' shared check of read errors.
#include "FuzzChecks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

void Broken(std::string_view expectation, std::string_view message) {
    // A string_view need not end in a null byte, so each is printed with its length, which %.*s
    // takes as an int.
    std::fprintf(stderr, "\nbroken invariant: %.*s\nmessage: %.*s\n",
                 static_cast<int>(expectation.size()), expectation.data(),
                 static_cast<int>(message.size()), message.data());
    std::abort();
}

void NamesWhatIsWrong(const vcl::EReadError& error, std::string_view fileName,
                      std::string_view text) {
    if (error.File() != fileName) {
        Broken("the error names the file", error.Message());
    }
    // all_of holds for an empty range, so input of zero bytes counts as blank too.
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    });
    if (blank) {
        if (error.Line() != 0 || error.Reason() != "the description is empty") {
            Broken("a blank description is called empty", error.Message());
        }
        return;
    }
    // The text after the last newline counts as a line, even when empty: "a\nb\n" gives 3.
    const long lines = 1 + std::count(text.begin(), text.end(), '\n');
    if (error.Line() < 1 || error.Line() > lines) {
        Broken("the line is one of the text's lines", error.Message());
    }
    if (error.Reason().empty()) {
        Broken("the error says what was wrong", error.Message());
    }
}

} // namespace fuzzcheck
