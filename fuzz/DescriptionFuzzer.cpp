// Fuzzes the description parser alone: any text either parses into a tree that reads back the
// same when written out again, or ends as a read error naming a line of the text.
#include "FormParser.h"
#include "FuzzChecks.h"
#include "SysUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace {

constexpr std::string_view kFileName = "Fuzz.dfm";

// Writes a string as quoted pieces, with character codes for what a quoted piece cannot hold.
void WriteString(std::string& out, const std::string& text) {
    if (text.empty()) {
        out += "''";
        return;
    }
    bool quoted = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            if (quoted) {
                out += '\'';
                quoted = false;
            }
            out += '#' + std::to_string(byte);
            continue;
        }
        if (!quoted) {
            out += '\'';
            quoted = true;
        }
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    if (quoted) {
        out += '\'';
    }
}

void WriteValue(std::string& out, const vcl::FormValue& value) {
    std::visit(
        [&out](const auto& data) {
            using T = std::decay_t<decltype(data)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                out += std::to_string(data);
            } else if constexpr (std::is_same_v<T, std::string>) {
                WriteString(out, data);
            } else if constexpr (std::is_same_v<T, vcl::FormIdentifier>) {
                out += data.name;
            } else {
                out += '[';
                for (std::size_t i = 0; i < data.elements.size(); ++i) {
                    out += (i == 0 ? "" : ", ") + data.elements[i];
                }
                out += ']';
            }
        },
        value.data);
}

void WriteNode(std::string& out, const vcl::FormNode& node) {
    out += "object " + node.name + ": " + node.className + "\n";
    for (const vcl::FormProperty& property : node.properties) {
        out += property.name + " = ";
        WriteValue(out, property.value);
        out += '\n';
    }
    for (const vcl::FormNode& child : node.children) {
        WriteNode(out, child);
    }
    out += "end\n";
}

// Line numbers differ between the input and what is written out again; the rest must not.
void ForgetLines(vcl::FormNode& node) {
    node.line = 0;
    for (vcl::FormProperty& property : node.properties) {
        property.line = 0;
    }
    for (vcl::FormNode& child : node.children) {
        ForgetLines(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vcl::FormNode root;
    try {
        root = vcl::ParseFormDescription(text, kFileName);
    } catch (const vcl::EReadError& error) {
        fuzzcheck::NamesWhatIsWrong(error, kFileName, text);
        return 0;
    }

    std::string written;
    WriteNode(written, root);
    vcl::FormNode reread;
    try {
        reread = vcl::ParseFormDescription(written, kFileName);
    } catch (const vcl::EReadError& error) {
        fuzzcheck::Broken("what was read can be written out and read again", error.Message());
    }
    ForgetLines(root);
    ForgetLines(reread);
    if (!(root == reread)) {
        fuzzcheck::Broken("what is written out reads back the same", written);
    }
    return 0;
}
