// Pictures decoded by Qt's image readers, and their pixels handed to the widgets that show them.
#include "Pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <memory>
#include <utility>

namespace vcl::qt {

const QImage& ImageOf(const TPicture& picture) {
    static const QImage kNoPixels;
    // The picture holds on to the pixels for as long as the caller may use them.
    const ws::Image* image = picture.Image().get();
    return image != nullptr ? image->image : kNoPixels;
}

} // namespace vcl::qt

namespace vcl {

ws::DecodedPicture ws::DecodePicture(std::string_view bytes, const char* format, int maxSide) {
    // The buffer reads the bytes where they are, without a copy.
    QByteArray raw = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&raw);
    QImageReader reader(&buffer);
    // A reader told the format, and not to detect one, goes straight to its decoder; otherwise it
    // loads every image plugin installed, to ask each whether it reads the picture.
    if (format != nullptr && *format != '\0') {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    } else {
        reader.setDecideFormatFromContent(true);
    }
    // The size alone, without an error: the caller says what is too large.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide)) {
        return {nullptr, size.width(), size.height(), {}};
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return {nullptr, 0, 0, reader.errorString().toStdString()};
    }
    // The pixels must not point into bytes that belong to the caller.
    image.detach();
    const int width = image.width();
    const int height = image.height();
    return {std::make_shared<const Image>(Image{std::move(image)}), width, height, {}};
}

} // namespace vcl
