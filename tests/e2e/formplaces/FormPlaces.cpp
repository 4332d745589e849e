// Reads the places of a description's controls from the tree the game's parser builds, so that the
// real-window scripts click where the game itself puts each control.
#include "FormPlaces.h"

#include "SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <variant>

namespace formplaces {
namespace {

const char* const usage = "usage: formplaces FILE [NAME]\n";

const char* const help =
    "Prints where the objects of a window description stand, one line each:\n"
    "  NAME<TAB>CLASS<TAB>LEFT<TAB>TOP<TAB>WIDTH<TAB>HEIGHT<TAB>TABORDER\n"
    "the window first, with its client area's width and height; every other object counted from\n"
    "the window's client area. '-' stands for what the description does not give. With NAME,\n"
    "in any case, only that object's line. Exit status 1 when the file cannot be read or does\n"
    "not describe NAME once, 2 for a wrong command line.\n";

char Lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names in a description are plain ASCII words, and Left and LEFT are one property to the
// parser, as Button1 and BUTTON1 are one object.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lowered(x) == Lowered(y);
           });
}

std::string KindOf(const vcl::FormValue& value) {
    if (std::holds_alternative<std::string>(value.data)) {
        return "a string";
    }
    if (const auto* word = std::get_if<vcl::FormIdentifier>(&value.data)) {
        return "the word '" + word->name + "'";
    }
    return "a set";
}

std::optional<std::int64_t> Coordinate(const vcl::FormNode& node, std::string_view name,
                                       std::string_view fileName) {
    for (const vcl::FormProperty& property : node.properties) {
        if (!SameName(property.name, name)) {
            continue;
        }
        if (const auto* number = std::get_if<std::int32_t>(&property.value.data)) {
            return *number;
        }
        // The game refuses such a window, so there is no place to report.
        throw vcl::EReadError(std::string(fileName), property.line,
                              property.name + " of '" + node.name + "' needs a number, not " +
                                  KindOf(property.value));
    }
    return std::nullopt;
}

// A control's left and top are counted from its parent; originLeft and originTop are where that
// parent's own origin lies in the window's client area.
void AddControls(const vcl::FormNode& parent, std::int64_t originLeft, std::int64_t originTop,
                 std::string_view fileName, std::vector<Place>& places) {
    for (const vcl::FormNode& node : parent.children) {
        const auto left = Coordinate(node, "Left", fileName);
        const auto top = Coordinate(node, "Top", fileName);
        places.push_back({node.name, node.className,
                          left ? std::optional(originLeft + *left) : std::nullopt,
                          top ? std::optional(originTop + *top) : std::nullopt,
                          Coordinate(node, "Width", fileName), Coordinate(node, "Height", fileName),
                          Coordinate(node, "TabOrder", fileName), node.line});
        // A parent that gives no place stands at 0, where the window puts a control without one.
        AddControls(node, originLeft + left.value_or(0), originTop + top.value_or(0), fileName,
                    places);
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

[[noreturn]] void Unreadable(const std::string& path, int error) {
    throw vcl::EReadError(path, 0, std::string("cannot be read: ") + std::strerror(error));
}

std::string ReadFile(const std::string& path) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        Unreadable(path, errno);
    }
    std::string text;
    char buffer[8192];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, count);
    }
    // A directory opens, and only the reading says what it is.
    if (std::ferror(file.get())) {
        Unreadable(path, errno);
    }
    return text;
}

std::string Shown(const std::optional<std::int64_t>& value) {
    return value ? std::to_string(*value) : "-";
}

// A message is one line on stderr, whatever a file or object name given to the tool holds.
std::string OneLine(std::string message) {
    for (char& c : message) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return message;
}

} // namespace

std::vector<Place> PlacesOf(const vcl::FormNode& form, std::string_view fileName) {
    std::vector<Place> places{
        {form.name, form.className, Coordinate(form, "Left", fileName),
         Coordinate(form, "Top", fileName), Coordinate(form, "ClientWidth", fileName),
         Coordinate(form, "ClientHeight", fileName), std::nullopt, form.line}};
    // The window's own Left and Top place its frame on the screen, not its controls.
    AddControls(form, 0, 0, fileName, places);
    return places;
}

std::vector<Place> ReadPlaces(const std::string& path) {
    return PlacesOf(vcl::ParseFormDescription(ReadFile(path), path), path);
}

const Place& FindPlace(const std::vector<Place>& places, std::string_view name,
                       std::string_view fileName) {
    const Place* found = nullptr;
    for (const Place& place : places) {
        if (!SameName(place.name, name)) {
            continue;
        }
        // The parser refuses a name given twice already; a second match is still no place to
        // click.
        if (found != nullptr) {
            throw vcl::EReadError(std::string(fileName), place.line,
                                  "'" + place.name + "' is described again (first at line " +
                                      std::to_string(found->line) + ")");
        }
        found = &place;
    }
    if (found == nullptr) {
        throw vcl::EReadError(std::string(fileName), 0,
                              "describes no object '" + std::string(name) + "'");
    }
    return *found;
}

std::string PlaceLine(const Place& place) {
    return place.name + '\t' + place.className + '\t' + Shown(place.left) + '\t' +
           Shown(place.top) + '\t' + Shown(place.width) + '\t' + Shown(place.height) + '\t' +
           Shown(place.tabOrder);
}

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::vector<std::string> operands;
    // A file whose name starts with '-' is given as ./-name.
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            out << usage << help;
            return 0;
        }
        if (argument.size() > 1 && argument.front() == '-') {
            err << "formplaces: unknown option " << OneLine(argument) << '\n' << usage;
            return 2;
        }
        operands.push_back(argument);
    }
    if (operands.empty() || operands.size() > 2 || operands.front().empty()) {
        err << usage;
        return 2;
    }
    const std::string& path = operands.front();
    try {
        const std::vector<Place> places = ReadPlaces(path);
        if (operands.size() == 2) {
            out << PlaceLine(FindPlace(places, operands.back(), path)) << '\n';
        } else {
            for (const Place& place : places) {
                out << PlaceLine(place) << '\n';
            }
        }
    } catch (const vcl::EReadError& e) {
        err << "formplaces: " << OneLine(e.Message()) << '\n';
        return 1;
    }
    if (!out.flush()) {
        err << "formplaces: cannot write the places of " << OneLine(path) << '\n';
        return 1;
    }
    return 0;
}

} // namespace formplaces
