// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

// Acting on the windows as a person would.

#include "platform/system_message_boxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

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

// The pixels of a control's outer edge, two deep: where its frame shows the focus, away from the
// blinking caret and the text.
inline QList<QRgb> edgePixels(const QImage& image)
{
    QList<QRgb> edge;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (x < 2 || y < 2 || x >= image.width() - 2 || y >= image.height() - 2)
                edge.append(image.pixel(x, y));
    return edge;
}

// Whether a control shows that it has the keyboard focus: its edge looks different with it.
inline bool showsFocus(QWidget* control)
{
    QWidget* window = control->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    control->setFocus(Qt::TabFocusReason);
    const QImage focused = control->grab().toImage();
    window->setFocus(Qt::OtherFocusReason); // a window takes the focus from its controls
    control->clearFocus();
    const QImage unfocused = control->grab().toImage();
    return !control->hasFocus() && edgePixels(focused) != edgePixels(unfocused);
}

// A control, or another named part such as a timer, of a window.
template <class W> W* control(QObject* window, const char* name)
{
    auto* found = window->findChild<W*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Shows the system's message box over `parent`; once it is on screen, hands it to `inspect` and
// presses its OK button. Returns when the box is closed, as the program's handlers do; false
// when no box appeared.
inline bool answerSystemMessageBox(QWidget& parent, const QString& title, const QString& text,
                                   const std::function<void(QMessageBox&)>& inspect)
{
    bool appeared = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &parent, [&] {
        auto* box = parent.findChild<QMessageBox*>();
        if (!box || !box->isVisible())
            return;
        poll.stop();
        appeared = true;
        inspect(*box);
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    platform::SystemMessageBoxes boxes;
    boxes.show(&parent, title, text, platform::MessageBoxes::Icon::None);
    return appeared;
}
