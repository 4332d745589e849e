// Fuzzes reading pictures through the game's picture type: any bytes either give a picture of
// a sensible size or end as a read error naming the picture and what was wrong.
#include "FuzzChecks.h"
#include "Graphics.h"
#include "QuietToolkit.h"
#include "SysUtils.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const std::string kName = "fuzz.bmp";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The icon reader is a plug-in the toolkit finds and keeps.
    fuzzcheck::StartToolkit<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vcl::TPicture picture;
    try {
        picture.LoadFromBytes(bytes, kName);
    } catch (const vcl::EReadError& error) {
        // A picture's errors name it in their reason: they come from no file of a description.
        const std::string& message = error.Reason();
        if (!error.File().empty() || error.Line() != 0) {
            fuzzcheck::Broken("a picture's error stands on its own", error.Message());
        }
        const std::string unreadable = "cannot read picture '" + kName + "': ";
        const std::string tooLarge = "picture '" + kName + "' is too large (";
        if (!(message.starts_with(unreadable) && message.size() > unreadable.size()) &&
            !message.starts_with(tooLarge)) {
            fuzzcheck::Broken("the error names the picture and what was wrong", message);
        }
        if (!picture.Empty()) {
            fuzzcheck::Broken("a picture that cannot be read leaves the picture empty", message);
        }
        return 0;
    }
    if (picture.Empty() || picture.Width() < 1 || picture.Height() < 1 || picture.Width() > 4096 ||
        picture.Height() > 4096) {
        fuzzcheck::Broken("a picture read has a size within the limits",
                          std::to_string(picture.Width()) + " x " +
                              std::to_string(picture.Height()));
    }
    return 0;
}
