// The files the program carries inside itself, read from Qt's resources.
#include "WidgetSet.h"

#include <QFile>
#include <QString>

namespace vcl {

ws::Resource ws::ReadResource(std::string_view name) {
    QFile file(QStringLiteral(":/") +
               QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (!file.open(QIODevice::ReadOnly)) {
        // One that is there but damaged where it is stored must not be reported as missing.
        return {file.exists() ? Resource::Status::Unreadable : Resource::Status::Missing,
                file.errorString().toStdString()};
    }
    const QByteArray bytes = file.readAll();
    return {Resource::Status::Read,
            std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))};
}

} // namespace vcl
