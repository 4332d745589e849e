// Where each control of a window description stands, read by the game's own description parser.
#pragma once

#include "FormParser.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace formplaces {

// One described object. For the window itself the width and height are those of its client
// area and the left and top its place on the screen; for every other object, its place in the
// window's client area. What the description leaves out is empty. Wider than the parser's
// numbers, since a nested control's place adds up those of all its parents.
struct Place {
    std::string name;
    std::string className;
    std::optional<std::int64_t> left;
    std::optional<std::int64_t> top;
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
    // Its place in the order Tab goes through the window's controls.
    std::optional<std::int64_t> tabOrder;
    int line = 0; // where the description opens the object, for messages

    bool operator==(const Place&) const = default;
};

// Every object of the tree, the window first, then the others in the order they are written.
// Throws vcl::EReadError, naming fileName, for a place or size that is not a whole number.
std::vector<Place> PlacesOf(const vcl::FormNode& form, std::string_view fileName);

// Reads the description in the file at path; throws vcl::EReadError naming the file.
std::vector<Place> ReadPlaces(const std::string& path);

// The one object named so, in any case; throws vcl::EReadError naming fileName when no object
// or more than one has that name.
const Place& FindPlace(const std::vector<Place>& places, std::string_view name,
                       std::string_view fileName);

// Name, class, left, top, width, height and tab order, tab-separated, '-' for what is not given.
std::string PlaceLine(const Place& place);

// The whole program, given its arguments without its own name; returns its exit status.
int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace formplaces
