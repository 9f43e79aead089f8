// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/system_message_boxes.h"

#include "platform/on_screen.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>

namespace platform {

void SystemMessageBoxes::show(QWidget* parent, const QString& title, const QString& text, Icon icon)
{
    // The window the box belongs to may go while the box is open (the program ends meanwhile),
    // and takes the box with it: hold it by a guarded pointer, not on the stack.
    const QPointer<QMessageBox> box =
        new QMessageBox(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, title,
                        text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    ScreenKeeper::watch(box);
    // Wide enough for the window manager to show the title beside its buttons, however short
    // the text.
    const int titleWidth = QFontMetrics(QApplication::font()).horizontalAdvance(title);
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (grid)
        grid->addItem(new QSpacerItem(titleWidth + 160, 0, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
    box->exec();
    delete box.data();
}

} // namespace platform
