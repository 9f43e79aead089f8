#pragma once

// Acting on the windows as a person would.

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// Types text key by key, also characters beyond Latin-1 that QTest::keyClicks cannot send.
inline void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w,
                            c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

// Replaces what a list shows by typing, as a person selecting its text and typing over it.
inline void typeInto(QComboBox* list, const QString& text)
{
    QTest::keyClick(list->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(list->lineEdit(), Qt::Key_Backspace);
    typeText(list->lineEdit(), text);
}

inline void typeInto(QLineEdit* box, const QString& text)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    typeText(box, text);
}

// A control, or another named part such as a timer, of a window.
template <class W> W* control(QObject* window, const char* name)
{
    auto* found = window->findChild<W*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}
