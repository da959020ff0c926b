// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Build tool: decodes one of the program's icon PNGs into the pixel rows the window hands to the
// window system (32-bit premultiplied ARGB, the format of the program's pixmaps, native byte
// order, no header), so the program starts without decoding images.
//
//   kova_icon_pixels IN.png SIZE OUT
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s IN.png SIZE OUT\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    const QImage image = QImage(QString::fromLocal8Bit(argv[1]))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.width() != size || image.height() != size) {
        std::fprintf(stderr, "%s: not a %dx%d image\n", argv[1], size, size);
        return 1;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    // Row by row: the image's rows may be padded, the file's are not.
    const qsizetype rowBytes = static_cast<qsizetype>(size) * 4;
    for (int y = 0; y < size; ++y) {
        if (out.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) !=
            rowBytes) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
    }
    return out.commit() ? 0 : 1;
}
