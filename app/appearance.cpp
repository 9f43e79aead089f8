// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "app/appearance.h"

#include "app/interface_font.h"
#include "forms/deferred_icon_style.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QSysInfo>
#include <QtEndian>

#include <cstring>

namespace {

// The family the windows' labels name: the sans-serif font of a Chinese Windows desktop.
const QString kLabelFamily = QStringLiteral("微软雅黑");

// The windows name the fonts of a Chinese Windows desktop; elsewhere use a CJK font that exists.
void substituteChineseFonts()
{
    const QStringList sans = {
        QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC")};
    const QStringList serif = {QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                               QStringLiteral("AR PL UMing CN"),
                               QStringLiteral("WenQuanYi Micro Hei")};
    QFont::insertSubstitutions(kLabelFamily, sans);
    QFont::insertSubstitutions(QStringLiteral("宋体"), serif);
}

// The windows' icon. Up to 64 pixels: enough for a title bar at twice the density. X11 takes
// every size in the window's icon property, so the larger pictures are left to the icon theme,
// where the desktop's launchers look. The pictures are uncompressed BMPs laid out as Qt keeps an
// image in memory, read at every start without zlib, libpng or a look at the image plugins.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(
            pictureFromResource(QStringLiteral(":/resources/tindrel-%1.bmp").arg(size))));
    return icon;
}

} // namespace

QImage pictureFromResource(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        const QByteArrayView file(resource.data(), resource.size());
        if (QImage pixels = argbBmpPixels(file); !pixels.isNull())
            return pixels;
    }
    // Told the format by the file name's suffix: a reader left to find it by itself loads every
    // image-format plugin installed to ask.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void setUpAppearance()
{
    substituteChineseFonts();
    // The controls without a font of their own find their Chinese in the labels' family.
    QApplication::setFont(interfaceFontWithChinese(QApplication::font(), kLabelFamily));
    // The desktop's style, reading the picture of the menu bar's seldom shown extension button
    // only when it is shown.
    QApplication::setStyle(new forms::DeferredIconStyle(QApplication::style()));
    QApplication::setWindowIcon(programIcon());
}

QImage argbBmpPixels(QByteArrayView file)
{
    const auto* data = reinterpret_cast<const uchar*>(file.data());
    const qint64 size = file.size();
    constexpr qint64 kHeaders = 14 + 108; // file header and BITMAPV4HEADER
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return {};
    if (size < kHeaders || data[0] != 'B' || data[1] != 'M')
        return {};
    const auto u32 = [data](int at) { return qFromLittleEndian<quint32>(data + at); };
    const auto u16 = [data](int at) { return qFromLittleEndian<quint16>(data + at); };
    const qint64 pixels = u32(10);
    const qint64 width = qint32(u32(18));
    const qint64 height = -qint64(qint32(u32(22))); // negative in the file: rows top-down
    const bool argb = u32(14) >= 108 && u16(26) == 1 && u16(28) == 32 && u32(30) == 3 &&
                      u32(54) == 0x00ff0000 && u32(58) == 0x0000ff00 && u32(62) == 0x000000ff &&
                      u32(66) == 0xff000000;
    if (!argb || width <= 0 || width > 1024 || height <= 0 || height > 1024 || pixels < kHeaders ||
        pixels + width * height * 4 > size)
        return {};
    // Copied row by row: the resources keep their data without alignment.
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), data + pixels + y * width * 4, size_t(width * 4));
    return image;
}
