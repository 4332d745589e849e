// The files under resources/ are exactly what drawpictures draws today.
#include "PictureFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>

namespace {

// Guards the stored pictures against drifting from the drawing code. AllPictureFiles supplies each
// picture's path and bytes, ReadStored loads the file of the same name from the directory set by
// the build, and the two are compared whole. ExpectedPaths is a separate list of names, so a
// picture that is added, dropped or renamed in the drawing code also shows up.
const std::filesystem::path ResourcesDir = TESSOLVANE_RESOURCES_DIR;

// A file that cannot be opened yields an empty result rather than an error, so callers must check
// for emptiness. Binary mode prevents line-end translation from changing the bytes.
Bytes ReadStored(const std::string& relativePath) {
    std::ifstream in(ResourcesDir / relativePath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every picture the game carries, by the name it is stored under.
std::vector<std::string> ExpectedPaths() {
    std::vector<std::string> paths = {
        "mainicon.ico",          "abouticon.ico",        "about.bmp",
        "lamps/groendonker.bmp", "lamps/groenlicht.bmp", "lamps/rooddonker.bmp",
        "lamps/roodlicht.bmp",
    };
    for (int n = 1; n <= 21; ++n) {
        // Pads to two digits, giving frame01.bmp to frame09.bmp and then frame10.bmp.
        paths.push_back("frames/frame" + std::string(n < 10 ? "0" : "") + std::to_string(n) +
                        ".bmp");
    }
    return paths;
}

// The result points into the given vector, or is null if the path is not there. The vector must
// outlive the pointer, which is why the caller keeps it in a variable.
const PictureFile* FindDrawn(const std::vector<PictureFile>& drawn, const std::string& path) {
    const auto found = std::find_if(drawn.begin(), drawn.end(),
                                    [&](const PictureFile& file) { return file.path == path; });
    return found == drawn.end() ? nullptr : &*found;
}

class StoredPicture : public testing::TestWithParam<std::string> {};

TEST_P(StoredPicture, MatchesTheRedrawnPictureByteForByte) {
    const std::vector<PictureFile> drawn = AllPictureFiles();
    const PictureFile* file = FindDrawn(drawn, GetParam());
    ASSERT_NE(file, nullptr) << "drawpictures does not draw " << GetParam();
    const Bytes stored = ReadStored(GetParam());
    ASSERT_FALSE(stored.empty()) << "missing or empty: " << (ResourcesDir / GetParam()).string()
                                 << " (build the redraw-pictures target)";
    EXPECT_TRUE(stored == file->bytes)
        << GetParam() << " differs from the redrawn picture; run the redraw-pictures target";
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, StoredPicture, testing::ValuesIn(ExpectedPaths()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "lamps/groendonker.bmp" becomes "lamps_groendonker_bmp".
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     // isalnum is undefined for negative values, which a plain
                                     // char can hold; the cast rules them out.
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

TEST(PictureFiles, AreExactlyThePicturesTheGameCarries) {
    std::set<std::string> drawnPaths;
    for (const PictureFile& file : AllPictureFiles()) {
        // The set drops a repeated path silently, so duplicates have to be caught at insertion;
        // the comparison below could not see them.
        EXPECT_TRUE(drawnPaths.insert(file.path).second) << "drawn twice: " << file.path;
    }
    const std::vector<std::string> expected = ExpectedPaths();
    EXPECT_EQ(drawnPaths, std::set<std::string>(expected.begin(), expected.end()));
}

TEST(PictureFiles, AboutPictureIsFrameEleven) {
    const Bytes about = ReadStored("about.bmp");
    // If both files were missing, two empty results would compare equal and the test would pass.
    ASSERT_FALSE(about.empty());
    EXPECT_TRUE(about == ReadStored("frames/frame11.bmp"));
}

} // namespace
