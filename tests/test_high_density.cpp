// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// On a screen of twice the density (run with QT_SCALE_FACTOR=2) the pictures are drawn from
// their high-density versions, not scaled up from the normal ones.

#include "support/test_app.h"

#include <QApplication>
#include <QLabel>

namespace {

// An image's pixels alone, whatever density it was made for.
QImage pixels(QImage image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

} // namespace

class TestHighDensity : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }
    void alarmPictureIsTheSharpOne();
    void trayIconIsTheSharpOne();
};

void TestHighDensity::alarmPictureIsTheSharpOne()
{
    TestApp t;
    t.program.start();
    t.program.alarmWindow().makeVisible();
    const QPixmap picture = control<QLabel>(t.program.alarmWindow().loaded(), "picture")->pixmap();
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.size(), QSize(428, 452));
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(214, 226));
    QCOMPARE(pixels(picture.toImage()), pixels(QImage(u":/resources/alarm@2x.jpg"_qs)));
}

void TestHighDensity::trayIconIsTheSharpOne()
{
    TestApp t;
    t.program.start();
    MainWindow& w = t.mainWindow();
    w.setWindowState(w.windowState() | Qt::WindowMinimized);
    const QPixmap icon = t.tray.icon()->icon.pixmap(QSize(16, 16), 2.0);
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(pixels(icon.toImage()), pixels(QImage(u":/resources/tray-32.png"_qs)));
}

QTEST_MAIN(TestHighDensity)
#include "test_high_density.moc"
