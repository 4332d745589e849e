// The program on a page: where it runs from, its name and icon as the browser shows them, the
// platform's rules for text, and the end of a run.
#include "FormPeer.h"
#include "Pictures.h"
#include "WidgetSet.h"

#include <vector>

namespace vcl {

namespace {

std::string applicationTitle;

class PageToolkit : public ws::Toolkit {
public:
    // A page has no session to end: closing the tab ends everything without a word to the
    // program, which keeps nothing that would need saving.
    void WatchSessionEnd(std::function<void()>) override {}
    // Every window has gone; the page says so and offers to start again.
    int Finish(int exitCode) override {
        web::page::Ended(applicationTitle, exitCode != 0);
        return exitCode;
    }
};

} // namespace

// The page's own path stands for the executable's: the title is its file name's.
std::string ws::ExecutablePath(const char* given) {
    std::string path = web::page::Path();
    return path.empty() && given != nullptr ? given : path;
}

std::string_view ws::PathSeparators() {
    return "/";
}

std::unique_ptr<ws::Toolkit> ws::StartToolkit(const char*, const std::string& title) {
    applicationTitle = title;
    return std::make_unique<PageToolkit>();
}

// A page belongs to no desktop entry.
void ws::SetDesktopEntry(const std::string&) {}

// Nothing starts a page minimised or maximised.
TWindowState ws::LaunchShowRequest() {
    return TWindowState::wsNormal;
}

void ws::SetApplicationTitle(const std::string& title) {
    applicationTitle = title;
    web::page::SetTitle(title);
}

// The page's favicon, made from the icon's pixels.
void ws::SetApplicationIcon(const TPicture& icon) {
    const Image* pixels = web::PixelsOf(icon);
    if (pixels == nullptr) {
        web::page::SetIcon(nullptr, 0, 0);
        return;
    }
    web::page::SetIcon(pixels->rgba.data(), icon.Width(), icon.Height());
}

std::string ws::LowerCase(std::string_view text) {
    return web::page::Lower(std::string(text));
}

} // namespace vcl
