// Pictures read from files and from bytes: the same pixels either way, and every broken picture
// a read error that names it.
#include "CaseName.h"
#include "Graphics.h"
#include "SysUtils.h"
#include "TestHooks.h"

#include <QFile>
#include <QImage>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Loads one frame into vcl::TPicture by path and by bytes and compares the images, then feeds
// damaged bytes to LoadFromBytes and checks the error and the picture left behind. The damaged
// bytes are bare headers from BitmapHeaders, or the frame's own bytes cut short or given a false
// length. The frame's 64 x 64 pixels and 2166 bytes are written into the expectations, so another
// frame would need those changed too.
const std::string kFrame = std::string(TESSOLVANE_RESOURCES_DIR) + "/frames/frame01.bmp";

std::string FileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Overwrites `size` bytes that must already be in the string, lowest byte first: 5000, which is
// 0x1388, written at 2 with size 4 gives 0x88, 0x13, 0, 0.
void PutLittleEndian(std::string& bytes, size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

// The headers of a 16-colour bitmap of the given size, without its pixels.
std::string BitmapHeaders(std::uint32_t width, std::uint32_t height) {
    // 14 bytes of file header, 40 of picture header and 16 palette entries of 4 bytes make 118.
    // The file length at 2 and the start of the pixels at 10 are both 118, so the length is true
    // and the pixels would begin just where the file ends.
    std::string bytes(14 + 40 + 16 * 4, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    PutLittleEndian(bytes, 10, static_cast<std::uint32_t>(bytes.size()), 4);
    PutLittleEndian(bytes, 14, 40, 4);
    PutLittleEndian(bytes, 18, width, 4);
    PutLittleEndian(bytes, 22, height, 4);
    PutLittleEndian(bytes, 26, 1, 2);
    PutLittleEndian(bytes, 28, 4, 2);
    return bytes;
}

std::string WithDeclaredLength(std::string bytes, std::uint32_t length) {
    PutLittleEndian(bytes, 2, length, 4);
    return bytes;
}

TEST(Picture, BytesGiveThePixelsTheFileGives) {
    vcl::TPicture fromFile;
    fromFile.LoadFromFile(kFrame);
    std::string bytes = FileBytes(kFrame);
    vcl::TPicture fromBytes;
    fromBytes.LoadFromBytes(bytes, "frame01.bmp");

    // The bytes belong to the caller, who may reuse them at once.
    bytes.assign(bytes.size(), '\x55');
    bytes.clear();
    bytes.shrink_to_fit();

    ASSERT_EQ(fromBytes.Width(), 64);
    ASSERT_EQ(fromBytes.Height(), 64);
    // Compared after the buffer was overwritten and freed, so a picture still reading from it
    // would differ here.
    EXPECT_EQ(vcl::testing::ImageOf(fromBytes), vcl::testing::ImageOf(fromFile));
}

struct Broken {
    const char* what;
    std::string bytes;
    std::string message; // the start of the error, the picture's name included
};

class BrokenPicture : public testing::TestWithParam<Broken> {};

TEST_P(BrokenPicture, IsAReadErrorNamingItAndKeepsWhatWasThere) {
    vcl::TPicture picture;
    picture.LoadFromFile(kFrame);
    const QImage before = vcl::testing::ImageOf(picture);
    try {
        picture.LoadFromBytes(GetParam().bytes, "broken.bmp");
        FAIL() << "no error for " << GetParam().what;
    } catch (const vcl::EReadError& error) {
        // A backward search from position 0 can match only at the start, so the message must begin
        // with the expected text and may go on after it.
        EXPECT_EQ(std::string(error.what()).rfind(GetParam().message, 0), 0u)
            << "got: " << error.what();
    }
    EXPECT_EQ(vcl::testing::ImageOf(picture), before);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, BrokenPicture,
    testing::Values(
        Broken{"no bytes", "", "cannot read picture 'broken.bmp': "},
        Broken{"not a picture", "object Form1: TForm1\nend\n",
               "cannot read picture 'broken.bmp': "},
        Broken{"headers without pixels", BitmapHeaders(64, 64),
               "cannot read picture 'broken.bmp': "},
        // Qt itself draws the missing rows as if they were there.
        Broken{"cut off in the middle", FileBytes(kFrame).substr(0, 300),
               "cannot read picture 'broken.bmp': the file ends after 300 of its 2166 bytes"},
        Broken{"shorter than its header says", WithDeclaredLength(FileBytes(kFrame), 5000),
               "cannot read picture 'broken.bmp': the file ends after 2166 of its 5000 bytes"},
        Broken{"larger than any picture of a window", BitmapHeaders(5000, 64),
               "picture 'broken.bmp' is too large (5000 x 64 pixels)"}),
    [](const auto& info) { return guitest::CaseName(info.param.what); });

} // namespace
