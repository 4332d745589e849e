// Reading descriptions: the table of component classes, value conversions and binding by name.
#include "FormReader.h"

#include "Dispatch.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "WidgetSet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace vcl {

namespace {

using Factory = TComponent* (*)(TComponent* owner);

// Gives each class a plain function of the same signature, so that the table below can hold
// constructors as constant function pointers.
template <class Component>
TComponent* Make(TComponent* owner) {
    return new Component(owner);
}

// Every class a description may name for a component of a window.
constexpr std::array<std::pair<std::string_view, Factory>, 6> kClasses{{
    {"TBevel", &Make<TBevel>},
    {"TButton", &Make<TButton>},
    {"TEdit", &Make<TEdit>},
    {"TImage", &Make<TImage>},
    {"TLabel", &Make<TLabel>},
    {"TTimer", &Make<TTimer>},
}};

// Compares names exactly, case included, and returns null for an unlisted class, which
// ReadComponent turns into an error at the component's line.
Factory FindClass(std::string_view name) {
    for (const auto& [known, factory] : kClasses) {
        if (known == name) {
            return factory;
        }
    }
    return nullptr;
}

// The case numbers follow the order of the alternatives in FormValue's variant. If that order
// changes, these cases must change with it: messages would name the wrong kind, and std::get in
// case 2 would throw.
std::string KindOf(const FormValue& value) {
    switch (value.data.index()) {
    case 0:
        return "a number";
    case 1:
        return "a string";
    case 2:
        return "the word '" + std::get<FormIdentifier>(value.data).name + "'";
    default:
        return "a set";
    }
}

// The resource's bytesOrError holds the text after a successful read and the reason after a failed
// one, so the status must be tested before it is used.
std::string LoadDescription(std::string_view description) {
    ws::Resource resource =
        ws::ReadResource(std::string(kDescriptionFolder) + std::string(description));
    if (resource.status != ws::Resource::Status::Read) {
        // One that is there but damaged where it is stored must not be reported as missing.
        throw EReadError("the window description '" + std::string(description) + "' " +
                         (resource.status == ws::Resource::Status::Unreadable ? "cannot be read"
                                                                              : "is missing") +
                         ": " + resource.bytesOrError);
    }
    // A member of a local is not moved implicitly on return; without std::move the whole text
    // would be copied.
    return std::move(resource.bytesOrError);
}

// Builds one component in a fixed order: find its class, check its name, create it, bind it to the
// window's field, then read its properties. The first failure throws and ends the reading of the
// whole description.
void ReadComponent(TReader& reader, TForm& form, const FormNode& node) {
    const Factory factory = FindClass(node.className);
    if (factory == nullptr) {
        reader.Fail(node.line, "unknown class '" + node.className + "' of '" + node.name + "'");
    }
    TBinder& binder = reader.Binder();
    // Checked before the component is created, so a name the window does not know creates nothing.
    if (!binder.HasField(node.name)) {
        reader.Fail(node.line, "the window has no component named '" + node.name + "'");
    }
    TComponent* component = factory(&form);
    component->SetName(node.name);
    if (!binder.BindField(node.name, component)) {
        reader.Fail(node.line, "'" + node.name +
                                   "' is declared in the window as another class than " +
                                   node.className);
    }
    // The loading flag is up while properties arrive one by one, and Loaded runs only after it is
    // cleared, when all of them have been read.
    component->SetLoading(true);
    for (const FormProperty& property : node.properties) {
        component->ReadProperty(reader, property);
    }
    // Components do not nest: only the form has children, and the error points at the first nested
    // one.
    if (!node.children.empty()) {
        reader.Fail(node.children.front().line,
                    node.className + " '" + node.name + "' cannot hold other components");
    }
    component->SetLoading(false);
    component->Loaded();
}

} // namespace

int TReader::Integer(const FormProperty& property) {
    if (const auto* value = std::get_if<std::int32_t>(&property.value.data)) {
        return *value;
    }
    Fail(property, property.name + " needs a number, not " + KindOf(property.value));
}

// Both bounds are allowed values: with 0 as the lowest, 0 passes and -1 fails.
int TReader::Integer(const FormProperty& property, int lowest, int highest) {
    const int value = Integer(property);
    if (value < lowest || value > highest) {
        Fail(property, property.name + " must be from " + std::to_string(lowest) + " to " +
                           std::to_string(highest) + ", not " + std::to_string(value));
    }
    return value;
}

std::string TReader::String(const FormProperty& property) {
    if (const auto* value = std::get_if<std::string>(&property.value.data)) {
        return *value;
    }
    Fail(property, property.name + " needs a string, not " + KindOf(property.value));
}

std::string TReader::Identifier(const FormProperty& property) {
    if (const auto* value = std::get_if<FormIdentifier>(&property.value.data)) {
        return value->name;
    }
    Fail(property, property.name + " needs a word, not " + KindOf(property.value));
}

bool TReader::Boolean(const FormProperty& property) {
    return Enum<bool>(property, {{"True", true}, {"False", false}});
}

std::vector<std::string> TReader::Set(const FormProperty& property) {
    if (const auto* value = std::get_if<FormSet>(&property.value.data)) {
        return value->elements;
    }
    Fail(property, property.name + " needs a set, not " + KindOf(property.value));
}

// A number is taken as it stands, with no range check. Anything else must be a word that
// ColorFromName knows; a string or a set already fails in Identifier.
TColor TReader::Color(const FormProperty& property) {
    if (const auto* value = std::get_if<std::int32_t>(&property.value.data)) {
        return *value;
    }
    const std::string name = Identifier(property);
    // Tests whether a colour was found, not what it is, so a colour whose value is 0 is accepted
    // too.
    if (const auto color = ColorFromName(name)) {
        return *color;
    }
    Fail(property, "'" + name + "' is not a colour");
}

TPicture TReader::Picture(const FormProperty& property) {
    const std::string file = String(property);
    // The name is appended to the picture folder, so an empty one, one starting with a slash or
    // one with two dots in a row is refused. That includes harmless-looking names such as "a..b".
    if (file.empty() || file.front() == '/' || file.find("..") != std::string::npos) {
        Fail(property, "'" + file + "' is not a picture of the program");
    }
    // Pictures are kept by file name for as long as this reader lives, which is one description; a
    // file named by several properties is loaded once.
    if (const auto known = pictures_.find(file); known != pictures_.end()) {
        return known->second;
    }
    TPicture picture;
    try {
        picture.LoadFromResourceName(std::string(kPictureFolder) + file);
    } catch (const EReadError& error) {
        // Raised again through Fail so that the error names the description and the line of the
        // property, with the loader's own message as its text.
        Fail(property, error.Message());
    }
    pictures_.emplace(file, picture);
    return picture;
}

TNotifyEvent TReader::Handler(const FormProperty& property) {
    const std::string name = Identifier(property);
    TNotifyEvent handler = binder_.FindHandler(name);
    if (!handler) {
        Fail(property, "the window has no handler named '" + name + "' for " + property.name);
    }
    return handler;
}

void TReader::FontProperty(TFont& font, const FormProperty& property) {
    const std::string& name = property.name;
    if (name == "Font.Name") {
        font.Name = String(property);
    } else if (name == "Font.Height") {
        font.Height = Integer(property, -kHighestFontPixels, kHighestFontPixels);
    } else if (name == "Font.Size") {
        // Points at the design's 96 pixels per inch.
        const int highestPoints = kHighestFontPixels * 72 / 96;
        // Turns points into pixels, rounding to the nearest by adding half the divisor, and
        // negates the result. A size of 8 gives (768 + 36) / 72 = 11, so Height becomes -11. The
        // limit in points keeps the pixels within kHighestFontPixels.
        font.Height = -(Integer(property, -highestPoints, highestPoints) * 96 + 36) / 72;
    } else if (name == "Font.Color") {
        font.Color = Color(property);
    } else if (name == "Font.Charset") {
        font.Charset = Enum<int>(property, {{"ANSI_CHARSET", 0},
                                            {"DEFAULT_CHARSET", 1},
                                            {"SYMBOL_CHARSET", 2},
                                            {"OEM_CHARSET", 255}});
    } else if (name == "Font.Style") {
        // Gathered in a local and assigned after the loop, so an unknown element leaves the font's
        // style as it was. An empty set clears all styles, and a repeated element changes nothing.
        TFontStyles styles = 0;
        for (const std::string& element : Set(property)) {
            if (element == "fsBold") {
                styles |= fsBold;
            } else if (element == "fsItalic") {
                styles |= fsItalic;
            } else if (element == "fsUnderline") {
                styles |= fsUnderline;
            } else if (element == "fsStrikeOut") {
                styles |= fsStrikeOut;
            } else {
                Fail(property, "'" + element + "' is not a font style");
            }
        }
        font.Style = styles;
    } else {
        Fail(property, "unknown font property " + name);
    }
}

void TReader::UnknownProperty(std::string_view className, const FormProperty& property) {
    Fail(property, "unknown property " + property.name + " of " + std::string(className));
}

void TReader::Fail(const FormProperty& property, const std::string& what) {
    Fail(property.line, what);
}

// Always throws. The value readers above depend on this: they have no return after calling Fail.
void TReader::Fail(int line, const std::string& what) {
    throw EReadError(fileName_, line, what);
}

void ReadFormDescription(TForm& form, std::string_view description, TBinder& binder) {
    // The description's name serves both as the resource to load and as the file name in errors.
    // The loaded text is a temporary that lives until this call ends, long enough for the view
    // passed on.
    ReadFormText(form, LoadDescription(description), description, binder);
}

void ReadFormText(TForm& form, std::string_view text, std::string_view fileName, TBinder& binder) {
    // The whole text is parsed, and the class compared, before anything on the form changes.
    const FormNode root = ParseFormDescription(text, fileName);
    TReader reader(std::string(fileName), binder);
    if (root.className != form.ClassName()) {
        reader.Fail(root.line, "describes a window of class " + root.className + ", not " +
                                   std::string(form.ClassName()));
    }
    form.SetName(root.name);
    // The form stays in loading until its own properties and all its components have been read and
    // checked.
    form.SetLoading(true);
    for (const FormProperty& property : root.properties) {
        form.ReadProperty(reader, property);
    }
    for (const FormNode& child : root.children) {
        ReadComponent(reader, form, child);
    }
    for (const std::string_view field : binder.FieldNames()) {
        const bool described =
            std::any_of(root.children.begin(), root.children.end(),
                        [&](const FormNode& child) { return child.name == field; });
        if (!described) {
            throw EReadError(std::string(fileName), 0,
                             "the window's component '" + std::string(field) +
                                 "' is missing from the description");
        }
    }
    form.SetLoading(false);
    // Must follow the children, because TForm::Loaded builds the tab order from the form's
    // components.
    form.Loaded();
    // Comes last so that the handler finds every field described and the window loaded.
    CallEvent(form.OnCreate, &form);
}

} // namespace vcl
