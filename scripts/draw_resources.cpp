// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// draw_resources: draws Tindrel's pictures and writes them into a folder.
//
//   draw_resources <output-folder>
//
// Writes tindrel.ico, tindrel-{16,32,48,64,128,256}.png, tindrel-{16,32,48,64}.bmp,
// tray.png, tray-{22,24,32,48,64}.png, alarm.jpg and alarm@2x.jpg.
// The larger icons are for the desktop's icon theme (hicolor), where launchers
// and software centres show them. The windows' own icon is read from the .bmp
// files, the same pictures uncompressed, which Qt reads without zlib or libpng.
// Everything is drawn with shapes only (no text), so no font or windowing
// system is needed. The output is kept in the repository; run this again only
// when a picture changes.

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtGui/QTransform>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// The classic 16-colour Windows palette, in its usual index order.
const QList<QRgb> kClassicPalette = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};
const QList<QRgb> kMonoPalette = {0xff000000, 0xffffffff};

// The program icon: a white window sheet, tilted, with a cyan title bar and
// a grey shadow behind it. Laid out on a 32-unit square and scaled to the
// image, so every size shows the same picture.
struct SheetGeometry {
    QPolygonF sheet;   // corners clockwise from top left, in pixels
    qreal titleHeight; // in pixels, along the sheet's side
    QPointF shadowOffset;
};

SheetGeometry sheetGeometry(int size)
{
    const qreal scale = size / 32.0;
    const QRectF sheet(-11.0, -9.0, 22.0, 18.0);
    // Placed so that, at 16 and 32 pixels, the corners fall on pixels that
    // give the edges even steps; the shadow still fits in the square.
    QTransform tilt;
    tilt.scale(scale, scale);
    tilt.translate(15.5, 15.5);
    tilt.rotate(-12.0);
    const QPolygonF corners{sheet.topLeft(), sheet.topRight(), sheet.bottomRight(),
                            sheet.bottomLeft()};
    return {tilt.map(corners), 5.0 * scale, QPointF(2.5, 2.5) * scale};
}

// Full-colour, antialiased rendering for the PNG icons.
QImage drawWindowSheet(int size)
{
    const SheetGeometry geometry = sheetGeometry(size);
    const QPolygonF& sheet = geometry.sheet;
    // The title bar's lower corners lie titleHeight down the sheet's sides.
    auto down = [&](int top, int bottom) {
        const QPointF side = sheet[bottom] - sheet[top];
        return sheet[top] + side * (geometry.titleHeight / std::hypot(side.x(), side.y()));
    };
    const QPolygonF titleBar{sheet[0], sheet[1], down(1, 2), down(0, 3)};

    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x80, 0x80, 0x80, 0xc0));
    painter.drawPolygon(sheet.translated(geometry.shadowOffset));
    painter.setBrush(Qt::white);
    painter.drawPolygon(sheet);
    painter.setBrush(QColor(0x00, 0xd0, 0xe8));
    painter.drawPolygon(titleBar);
    // About one pixel wide, a little more on the larger sizes.
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), std::max(1.0, size / 48.0), Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(titleBar[3], titleBar[2]);
    painter.drawPolygon(sheet);
    return image;
}

// Pixels of a straight line between two pixels, stepping in runs of equal
// length: the even staircase of hand-drawn icons, where Bresenham's line
// would start and end on half runs that make corners look rounded.
QList<QPoint> linePixels(QPoint from, QPoint to)
{
    const QPoint delta = to - from;
    const int steps = std::max(std::abs(delta.x()), std::abs(delta.y()));
    auto along = [steps](int distance, int i) { // equal runs over steps + 1 pixels
        const int sign = distance < 0 ? -1 : 1;
        return sign *
               (std::abs(distance) == steps ? i : i * (std::abs(distance) + 1) / (steps + 1));
    };
    QList<QPoint> pixels;
    for (int i = 0; i <= steps; ++i)
        pixels.append(from + QPoint(along(delta.x(), i), along(delta.y(), i)));
    return pixels;
}

// The same picture for the low-colour icon images, where every pixel must be
// a palette colour. Rasterised here rather than by QPainter: outline and fill
// both come from the same edge pixels, so the outline is an even
// one-pixel staircase (an aliased stroke over an aliased fill follows
// different rules and leaves ragged, doubled edges).
struct PixelColours {
    QRgb shadow, sheet, titleBar, outline;
    bool ditherShadow; // checkerboard, the two-colour stand-in for grey
};

QImage drawPixelIcon(int size, const PixelColours& colours)
{
    const SheetGeometry geometry = sheetGeometry(size);
    QList<QPoint> corners;
    for (const QPointF& corner : geometry.sheet) // pixel whose centre is nearest
        corners.append(
            QPoint(int(std::lround(corner.x() - 0.5)), int(std::lround(corner.y() - 0.5))));

    // Edge pixels, each row's extent, and the top edge's row in each column.
    QList<bool> onEdge(size * size, false);
    QList<int> rowStart(size, size), rowEnd(size, -1), topEdgeRow(size, -1);
    for (int side = 0; side < 4; ++side) {
        for (const QPoint& pixel : linePixels(corners[side], corners[(side + 1) % 4])) {
            Q_ASSERT(QRect(0, 0, size, size).contains(pixel));
            onEdge[pixel.y() * size + pixel.x()] = true;
            rowStart[pixel.y()] = std::min(rowStart[pixel.y()], pixel.x());
            rowEnd[pixel.y()] = std::max(rowEnd[pixel.y()], pixel.x());
            if (side == 0)
                topEdgeRow[pixel.x()] = pixel.y();
        }
    }
    auto inSheet = [&](int x, int y) {
        return y >= 0 && y < size && x >= rowStart[y] && x <= rowEnd[y];
    };
    const int titleRows = int(std::lround(geometry.titleHeight)) - 1; // below the top edge
    const int shadowX = int(std::lround(geometry.shadowOffset.x()));
    const int shadowY = int(std::lround(geometry.shadowOffset.y()));

    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (onEdge[y * size + x]) {
                image.setPixel(x, y, colours.outline);
            } else if (inSheet(x, y)) {
                const bool inTitle = topEdgeRow[x] >= 0 && y <= topEdgeRow[x] + titleRows;
                image.setPixel(x, y, inTitle ? colours.titleBar : colours.sheet);
            } else if (inSheet(x - shadowX, y - shadowY) &&
                       (!colours.ditherShadow || (x + y) % 2 == 0)) {
                image.setPixel(x, y, colours.shadow);
            }
        }
    }
    return image;
}

// Index of the palette colour nearest to the given one (exact when it is
// one of the palette's own colours).
int nearestIndex(QRgb colour, const QList<QRgb>& palette)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(colour) - qRed(palette[i]);
        const int dg = qGreen(colour) - qGreen(palette[i]);
        const int db = qBlue(colour) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void appendLe16(QByteArray& out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void appendLe32(QByteArray& out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// Bytes in one bitmap row: rows are padded to a multiple of 4 bytes.
int rowBytes(int width, int bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// One icon image as stored in an .ico file: BITMAPINFOHEADER, palette,
// colour (XOR) bitmap and transparency (AND) mask, both bottom-up.
// Pixels under half opacity become transparent.
QByteArray encodeIconImage(const QImage& argb, const QList<QRgb>& palette, int bitsPerPixel)
{
    const int width = argb.width();
    const int height = argb.height();
    const int colourRow = rowBytes(width, bitsPerPixel);
    const int maskRow = rowBytes(width, 1);

    QByteArray out;
    appendLe32(out, 40);                    // biSize
    appendLe32(out, quint32(width));        // biWidth
    appendLe32(out, quint32(height * 2));   // biHeight covers colour bitmap + mask
    appendLe16(out, 1);                     // biPlanes
    appendLe16(out, quint16(bitsPerPixel)); // biBitCount
    appendLe32(out, 0);                     // biCompression: BI_RGB
    appendLe32(out, quint32((colourRow + maskRow) * height)); // biSizeImage
    appendLe32(out, 0);                                       // biXPelsPerMeter
    appendLe32(out, 0);                                       // biYPelsPerMeter
    appendLe32(out, 0);                                       // biClrUsed: 0 means the full 2^bpp
    appendLe32(out, 0);                                       // biClrImportant
    // Palette as RGBQUADs: blue, green, red, 0.
    for (QRgb colour : palette) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append('\0');
    }

    QByteArray colourBits(colourRow * height, '\0');
    QByteArray maskBits(maskRow * height, '\0');
    const int pixelsPerByte = 8 / bitsPerPixel;
    for (int y = 0; y < height; ++y) {
        const int row = height - 1 - y; // bitmaps are stored bottom-up
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) < 128) {
                // Transparent: mask bit set, colour index 0 (black) so the
                // XOR step leaves the background untouched.
                maskBits[row * maskRow + x / 8] =
                    char(maskBits[row * maskRow + x / 8] | (0x80 >> (x % 8)));
                continue;
            }
            const int index = nearestIndex(pixel, palette);
            const int shift = 8 - bitsPerPixel * (x % pixelsPerByte + 1);
            char& byte = colourBits[row * colourRow + x / pixelsPerByte];
            byte = char(byte | (index << shift));
        }
    }
    out.append(colourBits);
    out.append(maskBits);
    return out;
}

// A 32-bit BMP with an alpha channel (BITMAPV4HEADER, BI_BITFIELDS), rows
// top-down: the pixels as they are, which Qt's BMP reader takes in one pass.
bool writeBmp(const QImage& image, const QString& path)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    constexpr quint32 kFileHeaderSize = 14;
    constexpr quint32 kInfoHeaderSize = 108;
    const auto pixelBytes = quint32(argb.width() * argb.height() * 4);
    QByteArray out;
    out.append("BM");
    appendLe32(out, kFileHeaderSize + kInfoHeaderSize + pixelBytes);
    appendLe32(out, 0); // reserved
    appendLe32(out, kFileHeaderSize + kInfoHeaderSize);
    appendLe32(out, kInfoHeaderSize);
    appendLe32(out, quint32(argb.width()));
    appendLe32(out, quint32(-argb.height())); // negative: top-down
    appendLe16(out, 1);                       // planes
    appendLe16(out, 32);                      // bits per pixel
    appendLe32(out, 3);                       // BI_BITFIELDS
    appendLe32(out, pixelBytes);
    appendLe32(out, 2835); // 72 dpi, in pixels per metre
    appendLe32(out, 2835);
    appendLe32(out, 0); // colours used
    appendLe32(out, 0); // important colours
    for (const quint32 mask : {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u})
        appendLe32(out, mask);
    appendLe32(out, 0x73524742); // colour space 'sRGB'
    for (int i = 0; i < 12; ++i) // end points and gamma, unused with sRGB
        appendLe32(out, 0);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            appendLe32(out, row[x]);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.flush();
}

struct IconImage {
    QImage argb;
    QList<QRgb> palette;
    int bitsPerPixel;
};

// Writes an .ico container: ICONDIR, one ICONDIRENTRY per image, then the
// image data in the same order.
bool writeIco(const QString& path, const QList<IconImage>& images)
{
    QList<QByteArray> encoded;
    for (const IconImage& image : images)
        encoded.append(encodeIconImage(image.argb, image.palette, image.bitsPerPixel));

    QByteArray out;
    appendLe16(out, 0); // reserved
    appendLe16(out, 1); // type: icon
    appendLe16(out, quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const IconImage& image = images[i];
        out.append(char(image.argb.width())); // sizes here are all below 256
        out.append(char(image.argb.height()));
        out.append(char(image.palette.size())); // colour count
        out.append('\0');                       // reserved
        appendLe16(out, 1);                     // planes
        appendLe16(out, quint16(image.bitsPerPixel));
        appendLe32(out, quint32(encoded[i].size()));
        appendLe32(out, offset);
        offset += quint32(encoded[i].size());
    }
    for (const QByteArray& data : encoded)
        out.append(data);

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

// Notification-area icon: a grey box seen from the front, top and right,
// with black edges. Pixel art, since at 16 pixels every pixel counts.
// k = edge, t = top face, f = front face, s = right face, . = transparent.
QImage drawTrayIcon()
{
    // clang-format off
    static const char* const rows[16] = {
        "................",
        ".....kkkkkkkkkkk",
        "....ktttttttttkk",
        "...ktttttttttksk",
        "..ktttttttttkssk",
        ".kkkkkkkkkkksssk",
        ".kfffffffffksssk",
        ".kfffffffffksssk",
        ".kfffffffffksssk",
        ".kfffffffffksssk",
        ".kfffffffffksssk",
        ".kfffffffffksssk",
        ".kfffffffffkssk.",
        ".kfffffffffksk..",
        ".kfffffffffkk...",
        ".kkkkkkkkkkk....",
    };
    // clang-format on
    // Stored as a palette image with just these five entries.
    const QList<QRgb> colourTable = {
        qRgba(0, 0, 0, 0),   // transparent
        kClassicPalette[0],  // black edges
        kClassicPalette[15], // white top, lit from above
        kClassicPalette[7],  // silver front
        kClassicPalette[8],  // grey right side, in shade
    };
    const QByteArray key = ".ktfs";

    QImage image(16, 16, QImage::Format_Indexed8);
    image.setColorTable(colourTable);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, uint(key.indexOf(rows[y][x])));
    return image;
}

// The same box at larger sizes, for notification areas that ask for them and
// for high-density screens: drawn, not scaled up, so its edges stay sharp.
QImage drawTrayIconAt(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The corners of the pixel version's faces, on its 16-unit grid.
    painter.scale(size / 16.0, size / 16.0);
    const QPolygonF top({{1.5, 5.5}, {5.5, 1.5}, {15.5, 1.5}, {11.5, 5.5}});
    const QPolygonF side({{11.5, 5.5}, {15.5, 1.5}, {15.5, 11.5}, {11.5, 15.5}});
    const QRectF front(1.5, 5.5, 10.0, 10.0);
    painter.setPen(
        QPen(QColor(kClassicPalette[0]), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(QColor(kClassicPalette[15]));
    painter.drawPolygon(top);
    painter.setBrush(QColor(kClassicPalette[8]));
    painter.drawPolygon(side);
    painter.setBrush(QColor(kClassicPalette[7]));
    painter.drawRect(front);
    return image;
}

// Alarm window picture: a black alarm clock on white - two bells, a ringed
// face with twelve hour dots, two hands and two feet. `scale` 2 draws it for
// screens of twice the density.
QImage drawAlarmClock(int scale)
{
    QImage image(214 * scale, 226 * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // Laid out around a dial centred at (107, 124); scaled up a little about
    // the middle of the drawing so it fills the picture with a small margin.
    painter.translate(107.0, 113.0);
    painter.scale(1.1, 1.1);
    painter.translate(-107.0, -117.0);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);

    const QPointF centre(107.0, 124.0);
    const qreal faceRadius = 70.0; // middle of the ring
    const qreal ringWidth = 9.0;

    // Clock angles in degrees, 0 = twelve o'clock, clockwise.
    auto pointAt = [&](qreal degrees, qreal radius) {
        const qreal radians = degrees * std::numbers::pi / 180.0;
        return centre + QPointF(std::sin(radians) * radius, -std::cos(radians) * radius);
    };

    // Bells: domes whose flat side faces the dial, with a knob on top and a
    // rim set off by a thin white gap.
    QPainterPath bell;
    bell.setFillRule(Qt::WindingFill);
    bell.moveTo(-30.0, 0.0);
    bell.arcTo(QRectF(-30.0, -26.0, 60.0, 52.0), 180.0, -180.0);
    bell.closeSubpath();
    bell.addRoundedRect(QRectF(-34.0, 2.5, 68.0, 6.0), 3.0, 3.0);
    bell.addEllipse(QPointF(0.0, -28.0), 6.0, 6.0);
    for (qreal angle : {-42.0, 42.0}) {
        QTransform transform;
        const QPointF base = pointAt(angle, faceRadius + 16.0);
        transform.translate(base.x(), base.y());
        transform.rotate(angle);
        painter.drawPath(transform.map(bell));
    }

    // Feet: short stubby legs angled outwards.
    QPen footPen(Qt::black, 13.0, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(footPen);
    for (qreal angle : {-140.0, 140.0})
        painter.drawLine(pointAt(angle, faceRadius), pointAt(angle, faceRadius + 24.0));

    // White face inside a thick black ring.
    painter.setPen(QPen(Qt::black, ringWidth));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, faceRadius, faceRadius);

    // Twelve hour dots, the quarters a little larger.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int hour = 0; hour < 12; ++hour) {
        const qreal dotRadius = hour % 3 == 0 ? 5.5 : 4.0;
        painter.drawEllipse(pointAt(hour * 30.0, faceRadius - 16.0), dotRadius, dotRadius);
    }

    // Hands at ten past ten, the classic clock-face pose.
    painter.setPen(QPen(Qt::black, 9.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, pointAt(-55.0, 34.0)); // hour hand, near ten
    painter.setPen(QPen(Qt::black, 6.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, pointAt(60.0, 50.0)); // minute hand, on two
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, 8.0, 8.0);
    return image;
}

bool savePicture(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    QImageWriter writer(path, format);
    writer.setQuality(quality);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "draw_resources: %s: %s\n", qPrintable(path),
                 qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_resources <output-folder>\n");
        return 2;
    }
    // Only needed so image plugins (JPEG) are found; nothing is shown.
    QCoreApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "draw_resources: cannot create %s\n", argv[1]);
        return 1;
    }

    const PixelColours sixteenColour{kClassicPalette[8], kClassicPalette[15], kClassicPalette[14],
                                     kClassicPalette[0], false};
    // Two colours cannot show grey or cyan: a black title bar, and a
    // checkerboard shadow that reads as grey.
    const PixelColours twoColour{kMonoPalette[0], kMonoPalette[1], kMonoPalette[0], kMonoPalette[0],
                                 true};

    bool ok = writeIco(folder.filePath(QStringLiteral("tindrel.ico")),
                       {{drawPixelIcon(32, twoColour), kMonoPalette, 1},
                        {drawPixelIcon(32, sixteenColour), kClassicPalette, 4},
                        {drawPixelIcon(16, sixteenColour), kClassicPalette, 4}});
    if (!ok)
        std::fprintf(stderr, "draw_resources: cannot write tindrel.ico\n");
    // At 16 pixels antialiasing only blurs the picture; the pixel version
    // stays crisp.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage icon = size == 16 ? drawPixelIcon(size, sixteenColour) : drawWindowSheet(size);
        ok &= savePicture(icon, folder.filePath(QStringLiteral("tindrel-%1.png").arg(size)), "png");
        if (size <= 64 &&
            !writeBmp(icon, folder.filePath(QStringLiteral("tindrel-%1.bmp").arg(size)))) {
            std::fprintf(stderr, "draw_resources: cannot write tindrel-%d.bmp\n", size);
            ok = false;
        }
    }
    ok &= savePicture(drawTrayIcon(), folder.filePath(QStringLiteral("tray.png")), "png");
    for (int size : {22, 24, 32, 48, 64})
        ok &= savePicture(drawTrayIconAt(size),
                          folder.filePath(QStringLiteral("tray-%1.png").arg(size)), "png");
    ok &= savePicture(drawAlarmClock(1), folder.filePath(QStringLiteral("alarm.jpg")), "jpg", 90);
    // Qt takes name@2x next to a picture for screens of twice the density.
    ok &=
        savePicture(drawAlarmClock(2), folder.filePath(QStringLiteral("alarm@2x.jpg")), "jpg", 90);
    return ok ? 0 : 1;
}
