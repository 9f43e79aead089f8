// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// The windows' icon pictures: read from the resources as they lie, or by Qt's reader for any
// other picture, the same pixels either way.

#include "app/appearance.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

namespace {

// Builds a path in the resources folder named at build time, rather than in the ":/" resources
// compiled into the program.
QString resourcesFolderFile(const QString& name)
{
    return QStringLiteral(TINDREL_RESOURCES_DIR) + QLatin1Char('/') + name;
}

QImage pngOnDisk(int size)
{
    // Converted to ARGB32 so both sides of each comparison are in one pixel format.
    return QImage(resourcesFolderFile(QStringLiteral("tindrel-%1.png").arg(size)))
        .convertToFormat(QImage::Format_ARGB32);
}

QByteArray bmpOnDisk(int size)
{
    QFile file(resourcesFolderFile(QStringLiteral("tindrel-%1.bmp").arg(size)));
    // Gives an empty array when the file cannot be opened; the data function checks for that.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put32(QByteArray& file, int at, quint32 value)
{
    // BMP header numbers are little-endian, so patched fields are written that way, in place at
    // byte offset `at`.
    qToLittleEndian(value, file.data() + at);
}

} // namespace

class TestAppearance : public QObject {
    Q_OBJECT

private slots:
    void iconPicturesAreTheThemesPictures_data();
    void iconPicturesAreTheThemesPictures();
    void onlyTopDownArgbBmpsAreTakenAsTheyLie_data();
    void onlyTopDownArgbBmpsAreTakenAsTheyLie();
};

void TestAppearance::iconPicturesAreTheThemesPictures_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestAppearance::iconPicturesAreTheThemesPictures()
{
    QFETCH(int, size);
    const QImage theme = pngOnDisk(size);
    QVERIFY(!theme.isNull());
    // Taken as they lie from the built-in resources...
    QCOMPARE(pictureFromResource(QStringLiteral(":/resources/tindrel-%1.bmp").arg(size)), theme);
    // ...and what Qt's reader makes of any other picture.
    QCOMPARE(pictureFromResource(resourcesFolderFile(QStringLiteral("tindrel-%1.png").arg(size)))
                 .convertToFormat(QImage::Format_ARGB32),
             theme);
}

void TestAppearance::onlyTopDownArgbBmpsAreTakenAsTheyLie_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("taken");
    const QByteArray bmp = bmpOnDisk(16);
    QVERIFY(!bmp.isEmpty());
    // Each row copies the valid file and changes one 32-bit field. Only the "as written" row is
    // accepted; any change named in a row's title must make the reader refuse the file.
    const auto changed = [&bmp](int at, quint32 value) {
        QByteArray file = bmp;
        put32(file, at, value);
        return file;
    };
    QTest::newRow("as written") << bmp << true;
    QTest::newRow("rows bottom-up") << changed(22, 16) << false;
    QTest::newRow("24 bits a pixel") << changed(26, 1 | (24u << 16)) << false;
    QTest::newRow("no bitfields") << changed(30, 0) << false;
    QTest::newRow("no alpha mask") << changed(66, 0) << false;
    QTest::newRow("red and blue swapped") << changed(54, 0x000000ff) << false;
    QTest::newRow("older header") << changed(14, 40) << false;
    // Truncated and non-BMP inputs must be refused as well, giving a null image.
    QTest::newRow("one byte short") << bmp.chopped(1) << false;
    QTest::newRow("pixels past the end") << changed(10, 0xfffffff0u) << false;
    QTest::newRow("wider than the file") << changed(18, 0x7fffffff) << false;
    QTest::newRow("headers only") << bmp.first(122) << false;
    QTest::newRow("not a BMP") << QByteArray(2000, 'x') << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestAppearance::onlyTopDownArgbBmpsAreTakenAsTheyLie()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, taken);
    const QImage pixels = argbBmpPixels(file);
    QCOMPARE(!pixels.isNull(), taken);
    if (taken)
        QCOMPARE(pixels, pngOnDisk(16));
}

QTEST_MAIN(TestAppearance)
#include "test_appearance.moc"
