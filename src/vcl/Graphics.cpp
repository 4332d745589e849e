// Colour names and the desktop's colours, and pictures read through the toolkit.
#include "Graphics.h"

#include "SysUtils.h"
#include "qt/PictureData.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace vcl {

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
constexpr qint64 kMaxPictureBytes = qint64{kMaxPictureSide} * kMaxPictureSide * 4 + (1 << 16);

[[noreturn]] void FailTooLarge(const std::string& fileName, QSize size) {
    throw EReadError("picture '" + fileName + "' is too large (" + std::to_string(size.width()) +
                     " x " + std::to_string(size.height()) + " pixels)");
}

bool IsTooLarge(QSize size) {
    return size.width() > kMaxPictureSide || size.height() > kMaxPictureSide;
}

std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// How many bytes a bitmap file must have for the picture read from it, as its headers say. Qt
// draws a bitmap whose pixels stop early as if the rest were there, so the reader checks.
std::uint64_t BitmapLength(std::string_view bytes, const QImage& image) {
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
    const std::uint64_t row = (static_cast<std::uint64_t>(image.width()) * bits + 31) / 32 * 4;
    return std::max(declared, pixelsAt + row * static_cast<std::uint64_t>(image.height()));
}

// The formats a program's pictures come in (bitmaps and icons), told by their first bytes. A reader
// that is told the format and not to detect one goes straight to its decoder; otherwise it loads
// every image plugin installed, to ask each whether it reads the picture.
const char* FormatByContent(std::string_view bytes) {
    if (bytes.starts_with("BM")) {
        return "bmp";
    }
    if (bytes.starts_with(std::string_view("\0\0\1\0", 4))) {
        return "ico";
    }
    return nullptr;
}

QImage ReadPicture(std::string_view bytes, const std::string& fileName) {
    if (static_cast<qint64>(bytes.size()) > kMaxPictureBytes) {
        throw EReadError("picture '" + fileName + "' is too large (" +
                         std::to_string(bytes.size()) + " bytes)");
    }
    // The buffer reads the bytes where they are, without a copy.
    QByteArray raw = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&raw);
    QImageReader reader(&buffer);
    if (const char* format = FormatByContent(bytes)) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    } else {
        reader.setDecideFormatFromContent(true);
    }
    const QSize size = reader.size();
    if (size.isValid() && IsTooLarge(size)) {
        FailTooLarge(fileName, size);
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        throw EReadError("cannot read picture '" + fileName +
                         "': " + reader.errorString().toStdString());
    }
    // Some formats tell their size only by reading the pixels.
    if (IsTooLarge(image.size())) {
        FailTooLarge(fileName, image.size());
    }
    if (bytes.size() >= 30 && bytes.starts_with("BM")) {
        const std::uint64_t length = BitmapLength(bytes, image);
        if (length > bytes.size()) {
            throw EReadError("cannot read picture '" + fileName + "': the file ends after " +
                             std::to_string(bytes.size()) + " of its " + std::to_string(length) +
                             " bytes");
        }
    }
    // The pixels must not point into bytes that belong to the caller.
    image.detach();
    return image;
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
        data_->image = other.data_->image;
    }
    return *this;
}
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& fileName) {
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        throw EReadError("cannot read picture '" + fileName +
                         "': " + file.errorString().toStdString());
    }
    if (file.size() > kMaxPictureBytes) {
        throw EReadError("picture '" + fileName + "' is too large (" + std::to_string(file.size()) +
                         " bytes)");
    }
    const QByteArray bytes = file.readAll();
    data_->image = ReadPicture(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), fileName);
}

void TPicture::LoadFromResourceName(const std::string& name) {
    LoadFromFile(":/" + name);
}

void TPicture::LoadFromBytes(std::string_view bytes, const std::string& name) {
    data_->image = ReadPicture(bytes, name);
}

void TPicture::Clear() {
    data_->image = QImage();
}
bool TPicture::Empty() const {
    return data_->image.isNull();
}
int TPicture::Width() const {
    return data_->image.width();
}
int TPicture::Height() const {
    return data_->image.height();
}

} // namespace vcl
