// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// The floor that scripts/bench measures tindrel against: the least a Qt Widgets program can do
// to show the same clock, one bold Chinese label updated by a one-second timer.
//
// Built by scripts/CMakeLists.txt (target bench_floor, not part of the normal build).

#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    // The same font request as the program's clock, mapped to a CJK font that is installed.
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"), {QStringLiteral("Microsoft YaHei"),
                                                            QStringLiteral("WenQuanYi Micro Hei"),
                                                            QStringLiteral("Noto Sans CJK SC")});

    QLabel label;
    label.setWindowTitle(QStringLiteral("Tindrel floor"));
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(15);
    font.setBold(true);
    label.setFont(font);
    label.setTextFormat(Qt::PlainText);
    label.move(40, 40); // sized to its text when shown, like any plain window

    const auto showTime = [&label] {
        label.setText(QStringLiteral("当前时间：") +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    };
    showTime();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &label, showTime);
    timer.start(1000);

    label.show();
    return QApplication::exec();
}
