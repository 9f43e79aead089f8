// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// Checks the pictures kept in resources/: the sizes and formats the program
// and the desktop files rely on, and the exact layout of the hand-built .ico.

#include <QtTest/QtTest>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QtEndian>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#ifndef TINDREL_RESOURCES_DIR
#error "TINDREL_RESOURCES_DIR must be defined as the path of the resources folder"
#endif

namespace {

QString resourcePath(const QString& name)
{
    return QStringLiteral(TINDREL_RESOURCES_DIR) + QLatin1Char('/') + name;
}

QByteArray readResource(const QString& name)
{
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Little-endian fields of the ICO and BMP headers; 0 past the end of the
// data, so a truncated file fails the comparisons instead of crashing.
quint32 le16(const QByteArray& data, qsizetype offset)
{
    if (offset < 0 || offset + 2 > data.size())
        return 0;
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

quint32 le32(const QByteArray& data, qsizetype offset)
{
    if (offset < 0 || offset + 4 > data.size())
        return 0;
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

quint32 byteAt(const QByteArray& data, qsizetype offset)
{
    return offset >= 0 && offset < data.size() ? quint8(data[offset]) : 0;
}

// Bitmap rows are padded to whole 32-bit words.
quint32 rowBytes(quint32 width, quint32 bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

const QSet<QRgb> kClassicPalette = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};
const QSet<QRgb> kBlackAndWhite = {0xff000000, 0xffffffff};

// Colours of the opaque pixels, and how many pixels are fully transparent.
struct ColourUse {
    QSet<QRgb> opaque;
    int transparentPixels = 0;
};

ColourUse colourUse(const QImage& image)
{
    ColourUse use;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) == 0)
                ++use.transparentPixels;
            else
                use.opaque.insert(pixel);
        }
    }
    return use;
}

constexpr int kIconDirSize = 6;
constexpr int kIconDirEntrySize = 16;
constexpr int kBitmapInfoHeaderSize = 40;

} // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void alarmPictureSizeAndMargin_data();
    void alarmPictureSizeAndMargin();
    void iconDirectoryHeader();
    void iconImageHeaders_data();
    void iconImageHeaders();
    void iconImagesDecodeWithQt_data();
    void iconImagesDecodeWithQt();
    void pngIcons_data();
    void pngIcons();
    void windowIconsAreThePngsUncompressed_data();
    void windowIconsAreThePngsUncompressed();
    void trayIcon();
};

void TestResources::alarmPictureSizeAndMargin_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("scale");
    QTest::newRow("alarm.jpg") << "alarm.jpg" << 1;
    QTest::newRow("alarm@2x.jpg, for screens of twice the density") << "alarm@2x.jpg" << 2;
}

void TestResources::alarmPictureSizeAndMargin()
{
    QFETCH(QString, fileName);
    QFETCH(int, scale);
    QImageReader reader(resourcePath(fileName));
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage picture = reader.read();
    QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(picture.size(), QSize(214, 226) * scale);

    // A black drawing on white with a white margin: the outer frame is white,
    // and a fair share of the inside is dark.
    const int margin = 4 * scale;
    int darkPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int grey = qGray(picture.pixel(x, y));
            const bool inFrame = x < margin || y < margin || x >= picture.width() - margin ||
                                 y >= picture.height() - margin;
            if (inFrame && grey < 230)
                QFAIL(
                    qPrintable(QStringLiteral("margin pixel (%1, %2) is not white").arg(x).arg(y)));
            if (grey < 64)
                ++darkPixels;
        }
    }
    const int pixels = picture.width() * picture.height();
    QVERIFY2(darkPixels > pixels / 20, "hardly any black drawing");
    QVERIFY2(darkPixels < pixels / 2, "the picture is mostly dark, not a drawing on white");
}

void TestResources::iconDirectoryHeader()
{
    const QByteArray ico = readResource(QStringLiteral("tindrel.ico"));
    QVERIFY2(ico.size() > kIconDirSize, "tindrel.ico is missing or empty");
    QCOMPARE(le16(ico, 0), 0u); // reserved
    QCOMPARE(le16(ico, 2), 1u); // 1 = icon, 2 = cursor
    QCOMPARE(le16(ico, 4), 3u); // image count

    // The images' data follow the directory back to back and end the file.
    quint32 expectedOffset = kIconDirSize + 3 * kIconDirEntrySize;
    for (int i = 0; i < 3; ++i) {
        const int entry = kIconDirSize + i * kIconDirEntrySize;
        QCOMPARE(le32(ico, entry + 12), expectedOffset);
        expectedOffset += le32(ico, entry + 8);
    }
    QCOMPARE(qsizetype(expectedOffset), ico.size());
}

void TestResources::iconImageHeaders_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("size");
    QTest::addColumn<quint32>("bitsPerPixel");
    QTest::addColumn<quint32>("colours");

    QTest::newRow("32x32 two colours") << 0 << 32u << 1u << 2u;
    QTest::newRow("32x32 sixteen colours") << 1 << 32u << 4u << 16u;
    QTest::newRow("16x16 sixteen colours") << 2 << 16u << 4u << 16u;
}

void TestResources::iconImageHeaders()
{
    QFETCH(int, index);
    QFETCH(quint32, size);
    QFETCH(quint32, bitsPerPixel);
    QFETCH(quint32, colours);

    const QByteArray ico = readResource(QStringLiteral("tindrel.ico"));
    QVERIFY2(!ico.isEmpty(), "tindrel.ico is missing or empty");
    QCOMPARE(le16(ico, 4), 3u);

    // ICONDIRENTRY
    const int entry = kIconDirSize + index * kIconDirEntrySize;
    QCOMPARE(byteAt(ico, entry + 0), size);    // width
    QCOMPARE(byteAt(ico, entry + 1), size);    // height
    QCOMPARE(byteAt(ico, entry + 2), colours); // colour count
    QCOMPARE(le16(ico, entry + 4), 1u);        // planes
    QCOMPARE(le16(ico, entry + 6), bitsPerPixel);
    const quint32 bytesInResource = le32(ico, entry + 8);
    const quint32 offset = le32(ico, entry + 12);

    // BITMAPINFOHEADER: the height counts the colour bitmap and the mask.
    QCOMPARE(le32(ico, offset + 0), quint32(kBitmapInfoHeaderSize));
    QCOMPARE(le32(ico, offset + 4), size);
    QCOMPARE(le32(ico, offset + 8), 2 * size);
    QCOMPARE(le16(ico, offset + 12), 1u);           // planes
    QCOMPARE(le16(ico, offset + 14), bitsPerPixel); // biBitCount
    QCOMPARE(le32(ico, offset + 16), 0u);           // uncompressed
    const quint32 coloursUsed = le32(ico, offset + 32);
    QVERIFY2(coloursUsed == 0 || coloursUsed == colours, "biClrUsed disagrees with the depth");

    // Header, a full palette, the colour bitmap and the 1-bit mask, nothing else.
    const quint32 expectedBytes = kBitmapInfoHeaderSize + 4 * colours +
                                  size * rowBytes(size, bitsPerPixel) + size * rowBytes(size, 1);
    QCOMPARE(bytesInResource, expectedBytes);
    QVERIFY(qsizetype(offset) + qsizetype(bytesInResource) <= ico.size());
}

void TestResources::iconImagesDecodeWithQt_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("twoColours");

    QTest::newRow("32x32 two colours") << 0 << 32 << true;
    QTest::newRow("32x32 sixteen colours") << 1 << 32 << false;
    QTest::newRow("16x16 sixteen colours") << 2 << 16 << false;
}

void TestResources::iconImagesDecodeWithQt()
{
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(bool, twoColours);

    // The Qt built for Windows leaves its ICO reader out: Windows reads the program's icon
    // itself, and the Linux run decodes it here.
    if (!QImageReader::supportedImageFormats().contains("ico"))
        QSKIP("this Qt has no ICO reader");
    QImageReader reader(resourcePath(QStringLiteral("tindrel.ico")), "ico");
    QCOMPARE(reader.imageCount(), 3);
    QVERIFY(reader.jumpToImage(index));
    const QImage icon = reader.read();
    QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(icon.size(), QSize(size, size));

    // The mask leaves a transparent background around an opaque picture
    // whose colours all come from the image's palette.
    const ColourUse use = colourUse(icon);
    QVERIFY2(use.transparentPixels > 0, "no transparent background");
    QVERIFY2(use.transparentPixels < size * size * 3 / 4, "the picture is mostly transparent");
    const QSet<QRgb>& allowed = twoColours ? kBlackAndWhite : kClassicPalette;
    for (QRgb colour : use.opaque)
        QVERIFY2(allowed.contains(colour),
                 qPrintable(
                     QStringLiteral("colour %1 is not in the palette").arg(QColor(colour).name())));
    QVERIFY(use.opaque.contains(qRgb(0, 0, 0)));       // outline
    QVERIFY(use.opaque.contains(qRgb(255, 255, 255))); // the sheet
    if (!twoColours) {
        QVERIFY(use.opaque.contains(qRgb(0, 255, 255)));   // cyan title bar
        QVERIFY(use.opaque.contains(qRgb(128, 128, 128))); // grey shadow
    }
}

void TestResources::pngIcons_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("size");

    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString name = QStringLiteral("tindrel-%1.png").arg(size);
        QTest::newRow(qPrintable(name)) << name << size;
    }
    // The notification-area picture at the larger sizes some areas ask for.
    for (int size : {22, 24, 32, 48, 64}) {
        const QString name = QStringLiteral("tray-%1.png").arg(size);
        QTest::newRow(qPrintable(name)) << name << size;
    }
}

void TestResources::pngIcons()
{
    QFETCH(QString, fileName);
    QFETCH(int, size);

    QImageReader reader(resourcePath(fileName));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage icon = reader.read();
    QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(icon.size(), QSize(size, size));
    // Icons need real transparency around the picture.
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

void TestResources::windowIconsAreThePngsUncompressed_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64})
        QTest::newRow(qPrintable(QStringLiteral("tindrel-%1.bmp").arg(size))) << size;
}

// The windows read their icon from the .bmp files (no zlib, no libpng at start-up); the
// desktop's icon theme gets the .png files. Both must be the same picture, alpha included.
void TestResources::windowIconsAreThePngsUncompressed()
{
    QFETCH(int, size);
    QImageReader bmp(resourcePath(QStringLiteral("tindrel-%1.bmp").arg(size)), "bmp");
    bmp.setAutoDetectImageFormat(false);
    const QImage window = bmp.read();
    QVERIFY2(!window.isNull(), qPrintable(bmp.errorString()));
    QCOMPARE(window.format(), QImage::Format_ARGB32);
    const QImage theme(resourcePath(QStringLiteral("tindrel-%1.png").arg(size)));
    QCOMPARE(window, theme.convertToFormat(QImage::Format_ARGB32));
}

void TestResources::trayIcon()
{
    QImageReader reader(resourcePath(QStringLiteral("tray.png")));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage icon = reader.read();
    QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(icon.size(), QSize(16, 16));
    QCOMPARE(icon.format(), QImage::Format_Indexed8); // stored with a palette

    const ColourUse use = colourUse(icon);
    const qsizetype distinctColours = use.opaque.size() + (use.transparentPixels > 0 ? 1 : 0);
    QVERIFY2(distinctColours <= 16, qPrintable(QStringLiteral("%1 colours").arg(distinctColours)));
    for (QRgb colour : use.opaque)
        QVERIFY2(kClassicPalette.contains(colour),
                 qPrintable(QStringLiteral("colour %1 is not in the 16-colour palette")
                                .arg(QColor(colour).name())));
    // A grey box: grey shades are among its colours.
    QVERIFY(use.opaque.contains(qRgb(128, 128, 128)) || use.opaque.contains(qRgb(192, 192, 192)));
}

QTEST_GUILESS_MAIN(TestResources)
#include "test_resources.moc"
