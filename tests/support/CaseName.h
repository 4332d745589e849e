// A readable name for a case of a table-driven test, made from its description.
#pragma once

#include <cctype>
#include <string>

namespace guitest {

// GoogleTest takes only letters, digits and underscores in a case's name.
inline std::string CaseName(std::string what) {
    for (char& c : what) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return what;
}

} // namespace guitest
