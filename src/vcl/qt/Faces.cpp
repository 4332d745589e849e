// The font mapper: the classic desktop's families, the Debian faces that stand in for them, and a
// font database that holds those faces alone.
#include "Faces.h"

#include <array>
#include <cstddef>
#include <fontconfig/fontconfig.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vcl::qt {

namespace {

// A face as its Debian package installs it.
struct Face {
    std::string_view name;
    std::string_view package;
    // Where the package puts it, in order: the first folder that holds the regular file is used.
    std::array<std::string_view, 2> folders;
    // Regular and bold, the styles the windows use; others are slanted or emboldened by the
    // toolkit.
    std::array<std::string_view, 2> files;
    // The oldest version that draws as expected, as fontconfig gives it: the font's own revision
    // in 16.16 fixed point. 0: any.
    int minimumVersion;
};

constexpr Face kFaces[] = {
    // Wide letters and a large x-height, as the classic desktop's sans serif faces have. Debian 12
    // and 13 both carry version 2.37.
    {"DejaVu Sans",
     "fonts-dejavu-core",
     {"/usr/share/fonts/truetype/dejavu", ""},
     {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
     0},
    // Courier New's widths and heights. Debian 12 keeps version 2 in a folder of its own beside
    // version 1 (whose digits differ); in Debian 13 fonts-liberation2 brings version 2 into the
    // plain folder.
    {"Liberation Mono",
     "fonts-liberation2",
     {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"},
     {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf"},
     2 << 16},
};
constexpr std::size_t kFaceCount = std::size(kFaces);

// The classic desktop's families, each with the face it is drawn in. The first is its default
// family, which also draws any family not named here.
struct StandIn {
    std::string_view family;
    std::size_t face;
};
constexpr StandIn kStandIns[] = {{"MS Sans Serif", 0}, {"Verdana", 0}, {"Courier New", 1}};

// The family name each face is drawn by: its own, or the nearest face's where it is missing.
std::array<QString, kFaceCount>& DrawnIn() {
    static std::array<QString, kFaceCount> drawnIn = [] {
        std::array<QString, kFaceCount> names;
        for (std::size_t i = 0; i < kFaceCount; ++i) {
            names[i] = QString::fromUtf8(kFaces[i].name.data(), qsizetype(kFaces[i].name.size()));
        }
        return names;
    }();
    return drawnIn;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Joined(std::string_view folder, std::string_view file) {
    std::string path(folder);
    path += '/';
    path += file;
    return path;
}

// A configuration of these files alone, with no rules: no family preferences, aliases or
// rendering settings of the system's or the player's. Given as the configuration's own fonts: a
// folder of the system would bring every face in it along (fontconfig 2.15 lists them all, whatever
// the configuration selects).
FcConfig* ConfigurationOf(const std::vector<std::string>& files) {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) {
        return nullptr;
    }
    for (const std::string& file : files) {
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
    }
    return config;
}

// The files a configuration holds, with their versions.
struct Listed {
    std::string file;
    int version = 0;
};

std::vector<Listed> FacesIn(FcConfig* config) {
    std::vector<Listed> listed;
    const FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        int version = 0;
        FcPatternGetInteger(set->fonts[i], FC_FONTVERSION, 0, &version);
        listed.push_back({reinterpret_cast<const char*>(file), version});
    }
    return listed;
}

const Listed* Find(const std::vector<Listed>& listed, const std::string& file) {
    for (const Listed& entry : listed) {
        if (entry.file == file) {
            return &entry;
        }
    }
    return nullptr;
}

std::string VersionText(int version) {
    const int hundredths = ((version & 0xffff) * 100 + 0x8000) >> 16;
    return std::to_string(version >> 16) + "." + (hundredths < 10 ? "0" : "") +
           std::to_string(hundredths);
}

// The families a face draws, for what is said about it: "'Verdana' and 'MS Sans Serif'".
std::string FamiliesOf(std::size_t face) {
    std::vector<std::string_view> families;
    for (const StandIn& standIn : kStandIns) {
        if (standIn.face == face) {
            families.push_back(standIn.family);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < families.size(); ++i) {
        if (i > 0) {
            text += i + 1 == families.size() ? " and " : ", ";
        }
        text += '\'';
        text += families[i];
        text += '\'';
    }
    return text;
}

// The nearest the machine's own configuration finds to a face in a style: its file and family.
struct Nearest {
    std::string file;
    std::string family;
};

Nearest NearestTo(FcConfig* system, std::string_view face, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return {};
    }
    const std::string name(face);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(system, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(system, pattern, &result);
    FcPatternDestroy(pattern);
    Nearest nearest;
    if (match != nullptr) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
            nearest = {reinterpret_cast<const char*>(file), reinterpret_cast<const char*>(family)};
        }
        FcPatternDestroy(match);
    }
    return nearest;
}

} // namespace

void SettleFaces(const std::function<void(const std::string&)>& warn) {
    std::vector<std::string> files;
    std::array<std::string, kFaceCount> regular;
    for (std::size_t i = 0; i < kFaceCount; ++i) {
        const Face& face = kFaces[i];
        for (const std::string_view folder : face.folders) {
            if (!folder.empty() && Exists(Joined(folder, face.files[0]))) {
                regular[i] = Joined(folder, face.files[0]);
                for (const std::string_view file : face.files) {
                    if (const std::string path = Joined(folder, file); Exists(path)) {
                        files.push_back(path);
                    }
                }
                break;
            }
        }
    }
    FcConfig* config = ConfigurationOf(files);
    const std::vector<Listed> listed = config != nullptr ? FacesIn(config) : std::vector<Listed>{};

    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < kFaceCount; ++i) {
        const Face& face = kFaces[i];
        const Listed* found = regular[i].empty() ? nullptr : Find(listed, regular[i]);
        if (found == nullptr) {
            missing.push_back(i);
        } else if (found->version < face.minimumVersion) {
            warn(std::string(face.name) + " is here in version " + VersionText(found->version) +
                 ", older than the Debian package " + std::string(face.package) + " brings; " +
                 FamiliesOf(i) + " may look different");
        }
    }
    if (!missing.empty()) {
        // Only when something is missing: the machine's whole configuration is read, to find
        // what it would draw in the missing face's place.
        if (FcConfig* system = FcInitLoadConfigAndFonts()) {
            for (const std::size_t i : missing) {
                const Face& face = kFaces[i];
                const Nearest nearest = NearestTo(system, face.name, false);
                const std::string said = "the face " + std::string(face.name) +
                                         " (Debian package " + std::string(face.package) +
                                         ") is missing; ";
                if (nearest.file.empty()) {
                    warn(said + "no other face was found for " + FamiliesOf(i));
                    continue;
                }
                files.push_back(nearest.file);
                const Nearest bold = NearestTo(system, face.name, true);
                if (!bold.file.empty() && bold.family == nearest.family) {
                    files.push_back(bold.file);
                }
                DrawnIn()[i] = QString::fromStdString(nearest.family);
                warn(said + FamiliesOf(i) + " drawn in " + nearest.family + " instead");
            }
            FcConfigDestroy(system);
        }
        if (config != nullptr) {
            FcConfigDestroy(config);
        }
        config = ConfigurationOf(files);
    }
    if (config == nullptr || FacesIn(config).empty()) {
        warn("none of the faces the windows are drawn in was found; the system's fonts are used");
        if (config != nullptr) {
            FcConfigDestroy(config);
        }
        return;
    }
    // The toolkit's font database reads the current configuration, which now holds a reference
    // of its own.
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

QString FaceFor(std::string_view family) {
    for (const StandIn& standIn : kStandIns) {
        if (standIn.family == family) {
            return DrawnIn()[standIn.face];
        }
    }
    return DrawnIn()[kStandIns[0].face];
}

} // namespace vcl::qt
