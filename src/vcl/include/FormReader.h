// Builds a window from its stored description: controls, properties and handlers bound by name.
#pragma once

#include "Classes.h"
#include "FormParser.h"
#include "Graphics.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

class TForm;

// What a window class tells the reader: where its description is, which member holds each
// named component and which method handles each named event.
template <class Form>
struct TFormBindings {
    struct Field {
        template <class Component>
        Field(std::string_view name, Component* Form::*member)
            : Name(name), Assign([member](Form& form, TComponent* component) {
                  auto* typed = dynamic_cast<Component*>(component);
                  if (typed == nullptr) {
                      return false;
                  }
                  form.*member = typed;
                  return true;
              }) {}

        std::string_view Name;
        std::function<bool(Form&, TComponent*)> Assign;
    };

    struct Handler {
        std::string_view Name;
        void (Form::*Method)(TObject* Sender);
    };

    std::string_view Description; // the description's file name among the program's resources
    std::vector<Field> Fields;
    std::vector<Handler> Handlers;
};

// The reader's side of the bindings, free of the window class.
class TBinder {
public:
    virtual ~TBinder() = default;
    // False when the form has no member of that name and class.
    virtual bool BindField(std::string_view name, TComponent* component) = 0;
    virtual bool HasField(std::string_view name) const = 0;
    virtual std::vector<std::string_view> FieldNames() const = 0;
    // An empty handler when the form has no method of that name.
    virtual TNotifyEvent FindHandler(std::string_view name) = 0;
};

// Hands out the values of one description's properties, as what each property needs, and
// reports anything that does not fit with the file and line.
class TReader {
public:
    TReader(std::string fileName, TBinder& binder)
        : fileName_(std::move(fileName)), binder_(binder) {}

    int Integer(const FormProperty& property);
    // A number from lowest to highest; anything outside is an error that names the bounds.
    int Integer(const FormProperty& property, int lowest, int highest);
    std::string String(const FormProperty& property);
    bool Boolean(const FormProperty& property);
    std::string Identifier(const FormProperty& property);
    std::vector<std::string> Set(const FormProperty& property);
    TColor Color(const FormProperty& property);
    // Reads the picture file the property names, from the program's pictures.
    TPicture Picture(const FormProperty& property);
    // Binds the handler the property names; unknown names are an error.
    TNotifyEvent Handler(const FormProperty& property);
    // One of the parts of a font, Font.Name to Font.Style.
    void FontProperty(TFont& font, const FormProperty& property);

    template <class E>
    E Enum(const FormProperty& property,
           std::initializer_list<std::pair<std::string_view, E>> names) {
        const std::string name = Identifier(property);
        for (const auto& [known, value] : names) {
            if (known == name) {
                return value;
            }
        }
        Fail(property, "'" + name + "' is not a value of " + property.name);
    }

    [[noreturn]] void UnknownProperty(std::string_view className, const FormProperty& property);
    [[noreturn]] void Fail(const FormProperty& property, const std::string& what);
    [[noreturn]] void Fail(int line, const std::string& what);

    TBinder& Binder() { return binder_; }

private:
    std::string fileName_;
    // The pictures read so far, by file: one a description names twice is decoded once, and
    // its copies share the pixels.
    std::map<std::string, TPicture, std::less<>> pictures_;
    TBinder& binder_;
};

// Reads a description into a window that has just been constructed, then runs its OnCreate.
// Throws EReadError for a missing or malformed description.
void ReadFormDescription(TForm& form, std::string_view description, TBinder& binder);
// The same from the text of a description.
void ReadFormText(TForm& form, std::string_view text, std::string_view fileName, TBinder& binder);

// A window class's bindings, as the reader asks for them.
template <class Form>
class TBindingsBinder : public TBinder {
public:
    TBindingsBinder(Form& form, const TFormBindings<Form>& bindings)
        : form_(form), bindings_(bindings) {}

    bool BindField(std::string_view name, TComponent* component) override {
        const auto* field = Find(name);
        return field != nullptr && field->Assign(form_, component);
    }
    bool HasField(std::string_view name) const override { return Find(name) != nullptr; }
    std::vector<std::string_view> FieldNames() const override {
        std::vector<std::string_view> names;
        for (const auto& field : bindings_.Fields) {
            names.push_back(field.Name);
        }
        return names;
    }
    TNotifyEvent FindHandler(std::string_view name) override {
        for (const auto& handler : bindings_.Handlers) {
            if (handler.Name == name) {
                Form* target = &form_;
                auto method = handler.Method;
                return [target, method](TObject* sender) { (target->*method)(sender); };
            }
        }
        return {};
    }

private:
    const typename TFormBindings<Form>::Field* Find(std::string_view name) const {
        for (const auto& field : bindings_.Fields) {
            if (field.Name == name) {
                return &field;
            }
        }
        return nullptr;
    }

    Form& form_;
    const TFormBindings<Form>& bindings_;
};

// Builds a window from the description its bindings name.
template <class Form>
void ReadForm(Form& form, const TFormBindings<Form>& bindings) {
    TBindingsBinder<Form> binder(form, bindings);
    ReadFormDescription(form, bindings.Description, binder);
}

// X11 keeps a window's position and size in 16 bits, so a description keeps within them; the
// bounds also keep every sum of a position and a size well inside an int.
inline constexpr int kLowestCoordinate = -32768;
inline constexpr int kHighestCoordinate = 32767;
// Characters taller than this would take the font renderer megabytes a glyph.
inline constexpr int kHighestFontPixels = 1000;

// Where the program keeps its window descriptions and pictures among its resources.
inline constexpr std::string_view kDescriptionFolder = "forms/";
inline constexpr std::string_view kPictureFolder = "pictures/";

} // namespace vcl
