// The game's picture files: which picture is stored under which name, and in which format.
#include "PictureFiles.h"

#include "BmpWriter.h"
#include "Compositions.h"
#include "IcoWriter.h"

#include <cstdio>

namespace {

// frame01.bmp ... frame21.bmp, so that the files sort in playing order.
std::string FramePath(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "frames/frame%02d.bmp", n);
    return name;
}

} // namespace

std::vector<PictureFile> AllPictureFiles() {
    std::vector<PictureFile> files = {
        {"mainicon.ico", EncodeIco(DrawMainIcon())},
        {"abouticon.ico", EncodeIco(DrawAboutIcon())},
        {"about.bmp", EncodeBmp(DrawAboutPicture())},
        {"lamps/groendonker.bmp", EncodeBmp(DrawLamp(LampKind::GroenDonker))},
        {"lamps/groenlicht.bmp", EncodeBmp(DrawLamp(LampKind::GroenLicht))},
        {"lamps/rooddonker.bmp", EncodeBmp(DrawLamp(LampKind::RoodDonker))},
        {"lamps/roodlicht.bmp", EncodeBmp(DrawLamp(LampKind::RoodLicht))},
    };
    for (int n = 1; n <= 21; ++n) {
        files.push_back({FramePath(n), EncodeBmp(DrawFrame(n))});
    }
    return files;
}
