// Reads the text of a stored window description into a tree, before anything is built from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vcl {

// A bare word such as clMenu, True or bsDialog, kept apart from a quoted string of the same text.
struct FormIdentifier {
    std::string name;

    bool operator==(const FormIdentifier&) const = default;
};

// A set such as [fsBold, fsItalic], in the order it was written.
struct FormSet {
    std::vector<std::string> elements;

    bool operator==(const FormSet&) const = default;
};

struct FormValue {
    std::variant<std::int32_t, std::string, FormIdentifier, FormSet> data;

    bool operator==(const FormValue&) const = default;
};

struct FormProperty {
    std::string name; // dotted for a part of a property, as in Font.Name
    FormValue value;
    int line = 0;

    bool operator==(const FormProperty&) const = default;
};

struct FormNode {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<FormProperty> properties;
    std::vector<FormNode> children;

    bool operator==(const FormNode&) const = default;
};

// Throws EReadError, naming fileName and the line, for anything that is not a well-formed
// description. Only the syntax is checked here: whether a class or property exists is for the
// reader that builds the window.
FormNode ParseFormDescription(std::string_view text, std::string_view fileName);

} // namespace vcl
