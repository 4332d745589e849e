// What every fuzz target demands of a failure: a read error that names the file, a line of the
// input and what was wrong. Anything else stops the fuzzer with the input that caused it.
#pragma once

#include "SysUtils.h"

#include <string_view>

namespace fuzzcheck {

// Prints what was expected and the message that broke it, then ends the run as a crash so
// that the fuzzer keeps the input.
[[noreturn]] void Broken(std::string_view expectation, std::string_view message);

// The error must name the file, a line of the text (counted as an editor does) and a reason
// that is not empty; a text of nothing but blanks, which has no line at fault, must be called
// empty.
void NamesWhatIsWrong(const vcl::EReadError& error, std::string_view fileName,
                      std::string_view text);

} // namespace fuzzcheck
