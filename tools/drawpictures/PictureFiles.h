// The game's picture files as they are stored under resources/, each with its encoded bytes.
#pragma once

#include "ByteWriter.h"

#include <string>
#include <vector>

struct PictureFile {
    std::string path; // relative to the resources folder, with '/' between folders
    Bytes bytes;
};

std::vector<PictureFile> AllPictureFiles();
