/*
 * Decodes picture bytes held in memory into an image and encodes that image again as PNG, giving
 * nothing when either step fails.
 */
#include "ui/QtPictureConverter.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace scrivlet {

std::optional<std::string> pngFromQtImage(std::string_view bytes)
{
    // Wraps the caller's bytes without copying them, so they must stay valid until read() returns.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer input(&data);
    QImageReader reader(&input);
    reader.setAutoTransform(true); // a photo turned as it is meant to be seen
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    QByteArray png;
    QBuffer output(&png);
    output.open(QIODevice::WriteOnly);
    if (!image.save(&output, "PNG"))
        return std::nullopt;
    return png.toStdString();
}

} // namespace scrivlet
