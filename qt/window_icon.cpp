#include "window_icon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>

namespace {

constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr qsizetype BytesPerPixel = 4;

// One size of the icon from its decoded pixels in the resources; a null pixmap when missing.
QPixmap IconPixmap(int size) {
    const QResource resource(QStringLiteral(":/icons/%1.argb32").arg(size));
    // Stored uncompressed, so this is the resource's own memory, not a copy.
    const QByteArray pixels = resource.uncompressedData();
    if (pixels.size() != BytesPerPixel * size * size) {
        return {};
    }
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size,
                       static_cast<qsizetype>(size) * BytesPerPixel,
                       QImage::Format_ARGB32_Premultiplied);
    // The pixmap gets its own copy: the image only borrows `pixels`.
    return QPixmap::fromImage(image.copy());
}

}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : IconSizes) {
        const QPixmap pixmap = IconPixmap(size);
        if (!pixmap.isNull()) {
            icon.addPixmap(pixmap);
        }
    }
    return icon;
}
