// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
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
    const qsizetype rowBytes = BytesPerPixel * size;
    if (resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != rowBytes * size) {
        return {};
    }
    // A read-only image of the resource's own memory, which lasts as long as the program: the
    // pixmap shares it rather than copying it, and copies only if it is ever written to.
    return QPixmap::fromImage(
        QImage(resource.data(), size, size, rowBytes, QImage::Format_ARGB32_Premultiplied));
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
