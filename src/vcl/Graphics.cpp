// Colour names and the desktop's colours, and pictures: checked here, decoded by the toolkit.
#include "Graphics.h"

#include "SysUtils.h"
#include "WidgetSet.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace vcl {

struct TPicture::Data {
    // Empty for an empty picture. A picture's pixels never change once read, so copies share
    // them.
    std::shared_ptr<const ws::Image> image;
    int width = 0;
    int height = 0;
};

namespace {

constexpr std::array<std::pair<std::string_view, TColor>, 25> kColorNames{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clBtnHighlight", clBtnHighlight},
    {"clBtnText", clBtnText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
}};

// The classic desktop: silver faces, grey and black shadows, which pictures of the classic
// desktop are drawn to sit on.
std::uint32_t SystemRGB(TSystemColor c) {
    switch (c) {
    case TSystemColor::Background:
        return 0x008080;
    case TSystemColor::ActiveCaption:
    case TSystemColor::Highlight:
        return 0x000080;
    case TSystemColor::InactiveCaption:
    case TSystemColor::BtnShadow:
    case TSystemColor::GrayText:
        return 0x808080;
    case TSystemColor::Window:
    case TSystemColor::CaptionText:
    case TSystemColor::HighlightText:
    case TSystemColor::BtnHighlight:
        return 0xffffff;
    case TSystemColor::WindowFrame:
    case TSystemColor::MenuText:
    case TSystemColor::WindowText:
    case TSystemColor::BtnText:
    case TSystemColor::DkShadow3D:
        return 0x000000;
    case TSystemColor::Light3D:
        return 0xdfdfdf;
    case TSystemColor::ScrollBar:
    case TSystemColor::Menu:
    case TSystemColor::BtnFace:
        break;
    }
    return 0xc0c0c0;
}

// Pictures larger than this are refused before their pixels are read.
constexpr int kMaxPictureSide = 4096;
// The largest picture at 32 bits a pixel, with room for its headers and colour table.
constexpr std::uint64_t kMaxPictureBytes =
    std::uint64_t{kMaxPictureSide} * kMaxPictureSide * 4 + (1 << 16);

[[noreturn]] void FailTooLarge(const std::string& fileName, int width, int height) {
    throw EReadError("picture '" + fileName + "' is too large (" + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels)");
}

[[noreturn]] void FailTooManyBytes(const std::string& fileName, std::uint64_t size) {
    throw EReadError("picture '" + fileName + "' is too large (" + std::to_string(size) +
                     " bytes)");
}

bool IsTooLarge(int width, int height) {
    return width > kMaxPictureSide || height > kMaxPictureSide;
}

std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The size a bitmap's headers give, before any pixel is read; none when they do not say.
std::optional<std::pair<int, int>> BitmapSize(std::string_view bytes) {
    if (!bytes.starts_with("BM") || bytes.size() < 26) {
        return std::nullopt;
    }
    const std::uint64_t headerSize = LittleEndian(bytes, 14, 4);
    if (headerSize == 12) {
        return std::pair{static_cast<int>(LittleEndian(bytes, 18, 2)),
                         static_cast<int>(LittleEndian(bytes, 20, 2))};
    }
    if (headerSize >= 40 && bytes.size() >= 26) {
        // The height is negative for rows stored top first.
        const auto width = static_cast<std::int32_t>(LittleEndian(bytes, 18, 4));
        const auto height = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
        if (width <= 0 || height == 0 || height == INT32_MIN) {
            return std::nullopt;
        }
        return std::pair{static_cast<int>(width), static_cast<int>(height < 0 ? -height : height)};
    }
    return std::nullopt;
}

// How many bytes a bitmap file must have for the picture read from it, as its headers say.
// Toolkits draw a bitmap whose pixels stop early as if the rest were there, so the reader checks.
std::uint64_t BitmapLength(std::string_view bytes, int width, int height) {
    const std::uint64_t declared = LittleEndian(bytes, 2, 4);
    const std::uint64_t pixelsAt = LittleEndian(bytes, 10, 4);
    const std::uint64_t headerSize = LittleEndian(bytes, 14, 4);
    std::uint64_t bits = 0;
    std::uint64_t compression = 0;
    if (headerSize == 12 && bytes.size() >= 26) {
        bits = LittleEndian(bytes, 24, 2);
    } else if (headerSize >= 40 && bytes.size() >= 34) {
        bits = LittleEndian(bytes, 28, 2);
        compression = LittleEndian(bytes, 30, 4);
    }
    // Run-length coded pixels have no length of their own to check; uncompressed rows and rows
    // with colour masks are whole 32-bit words.
    if (bits == 0 || (compression != 0 && compression != 3)) {
        return declared;
    }
    const std::uint64_t row = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    return std::max(declared, pixelsAt + row * static_cast<std::uint64_t>(height));
}

// The formats a program's pictures come in (bitmaps and icons), told by their first bytes; for
// any other the toolkit finds out from the content.
const char* FormatByContent(std::string_view bytes) {
    if (bytes.starts_with("BM")) {
        return "bmp";
    }
    if (bytes.starts_with(std::string_view("\0\0\1\0", 4))) {
        return "ico";
    }
    return nullptr;
}

ws::DecodedPicture ReadPicture(std::string_view bytes, const std::string& fileName) {
    if (bytes.size() > kMaxPictureBytes) {
        FailTooManyBytes(fileName, bytes.size());
    }
    if (const auto size = BitmapSize(bytes); size && IsTooLarge(size->first, size->second)) {
        FailTooLarge(fileName, size->first, size->second);
    }
    ws::DecodedPicture decoded = ws::DecodePicture(bytes, FormatByContent(bytes), kMaxPictureSide);
    if (decoded.image == nullptr && decoded.error.empty()) {
        FailTooLarge(fileName, decoded.width, decoded.height);
    }
    if (decoded.image == nullptr) {
        throw EReadError("cannot read picture '" + fileName + "': " + decoded.error);
    }
    // Some formats tell their size only by reading the pixels.
    if (IsTooLarge(decoded.width, decoded.height)) {
        FailTooLarge(fileName, decoded.width, decoded.height);
    }
    if (bytes.size() >= 30 && bytes.starts_with("BM")) {
        const std::uint64_t length = BitmapLength(bytes, decoded.width, decoded.height);
        if (length > bytes.size()) {
            throw EReadError("cannot read picture '" + fileName + "': the file ends after " +
                             std::to_string(bytes.size()) + " of its " + std::to_string(length) +
                             " bytes");
        }
    }
    return decoded;
}

} // namespace

std::optional<TColor> ColorFromName(std::string_view name) {
    for (const auto& [known, color] : kColorNames) {
        if (known == name) {
            return color;
        }
    }
    return std::nullopt;
}

std::uint32_t ColorToRGB(TColor color) {
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0x80000000u) != 0) {
        return SystemRGB(static_cast<TSystemColor>(bits & 0xffu));
    }
    const std::uint32_t red = bits & 0xffu;
    const std::uint32_t green = (bits >> 8) & 0xffu;
    const std::uint32_t blue = (bits >> 16) & 0xffu;
    return (red << 16) | (green << 8) | blue;
}

TPicture::TPicture() : data_(std::make_unique<Data>()) {}
TPicture::TPicture(const TPicture& other) : data_(std::make_unique<Data>(*other.data_)) {}
TPicture& TPicture::operator=(const TPicture& other) {
    if (this != &other) {
        *data_ = *other.data_;
    }
    return *this;
}
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& fileName) {
    const auto fail = [&fileName](int error) {
        throw EReadError("cannot read picture '" + fileName + "': " + std::strerror(error));
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"),
                                                         &std::fclose);
    if (file == nullptr) {
        fail(errno);
    }
    // A file with a size (not a pipe) that is too large is refused unread.
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        const long size = std::ftell(file.get());
        if (size > 0 && static_cast<std::uint64_t>(size) > kMaxPictureBytes) {
            FailTooManyBytes(fileName, static_cast<std::uint64_t>(size));
        }
        std::rewind(file.get());
    }
    std::string bytes;
    char chunk[1 << 16];
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get())) {
        bytes.append(chunk, got);
        if (bytes.size() > kMaxPictureBytes) {
            FailTooManyBytes(fileName, bytes.size());
        }
    }
    if (std::ferror(file.get()) != 0) {
        fail(errno != 0 ? errno : EIO);
    }
    ws::DecodedPicture read = ReadPicture(bytes, fileName);
    *data_ = {std::move(read.image), read.width, read.height};
}

void TPicture::LoadFromResourceName(const std::string& name) {
    const ws::Resource resource = ws::ReadResource(name);
    if (resource.status != ws::Resource::Status::Read) {
        throw EReadError("cannot read picture '" + name + "': " + resource.bytesOrError);
    }
    ws::DecodedPicture read = ReadPicture(resource.bytesOrError, name);
    *data_ = {std::move(read.image), read.width, read.height};
}

void TPicture::LoadFromBytes(std::string_view bytes, const std::string& name) {
    ws::DecodedPicture read = ReadPicture(bytes, name);
    *data_ = {std::move(read.image), read.width, read.height};
}

void TPicture::Clear() {
    *data_ = Data{};
}
bool TPicture::Empty() const {
    return data_->image == nullptr;
}
int TPicture::Width() const {
    return data_->width;
}
int TPicture::Height() const {
    return data_->height;
}
std::shared_ptr<const ws::Image> TPicture::Image() const {
    return data_->image;
}

} // namespace vcl
