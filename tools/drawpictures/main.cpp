// drawpictures OUTDIR: draws every picture of the game and writes it under OUTDIR.
#include "PictureFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Returns an empty string on success, else why the file could not be written.
std::string WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        return error.message();
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        return errno != 0 ? std::strerror(errno) : "write failed";
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: drawpictures OUTDIR\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    for (const PictureFile& file : AllPictureFiles()) {
        const std::filesystem::path path = outDir / file.path;
        errno = 0;
        if (const std::string problem = WriteFile(path, file.bytes); !problem.empty()) {
            std::cerr << "drawpictures: cannot write " << path.string() << ": " << problem << '\n';
            return 1;
        }
    }
    return 0;
}
