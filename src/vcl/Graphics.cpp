// Colour names and the desktop's colours, and pictures read through the toolkit.
#include "Graphics.h"

#include "SysUtils.h"
#include "widgetset/PictureData.h"

#include <QBuffer>
#include <QImageReader>
#include <array>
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

// The classic desktop: silver faces, grey and black shadows, which the game's pictures are
// drawn to sit on.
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

QImage ReadPicture(QImageReader& reader, const std::string& fileName) {
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)) {
        throw EReadError("picture '" + fileName + "' is too large (" +
                         std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                         " pixels)");
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        throw EReadError("cannot read picture '" + fileName +
                         "': " + reader.errorString().toStdString());
    }
    if (image.width() > kMaxPictureSide || image.height() > kMaxPictureSide) {
        throw EReadError("picture '" + fileName + "' is too large");
    }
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
    QImageReader reader(QString::fromStdString(fileName));
    data_->image = ReadPicture(reader, fileName);
}

void TPicture::LoadFromBytes(std::string_view bytes, const std::string& name) {
    // The buffer reads the bytes where they are, without a copy.
    QByteArray raw = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&raw);
    QImageReader reader(&buffer);
    QImage image = ReadPicture(reader, name);
    // The pixels must not point into bytes that belong to the caller.
    image.detach();
    data_->image = std::move(image);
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
