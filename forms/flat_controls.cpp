// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "forms/flat_controls.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace forms {

FlatTextBox::FlatTextBox(QWidget* parent)
    : QLineEdit(parent)
{
    // No frame of the style's: the box draws its own border, and the text keeps clear of it.
    setFrame(false);
    setTextMargins(1, 1, 1, 1);
}

void FlatTextBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event); // the face and the text
    QPainter painter(this);
    painter.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

ColourButton::ColourButton(QWidget* parent)
    : QPushButton(parent)
{
}

void ColourButton::setDownColour(const QColor& colour)
{
    downColour_ = colour;
    update();
}

void ColourButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.fillRect(rect(), isDown() ? downColour_ : palette().color(QPalette::Button));

    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = rect().adjusted(1, 1, -1, -1); // inside the border
    if (hasFocus()) {
        // Dots one pixel long and two apart, antialiased, on lines along the top and left sides
        // of the first and the last row and column: half of each dot covers the top and left
        // edges, and the dots of the bottom and right lines straddle the last two rows and
        // columns, as Qt draws a dotted one-pixel border.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().windowText(), 1, Qt::DotLine, Qt::FlatCap));
        const qreal right = width() - 1;
        const qreal bottom = height() - 1;
        painter.drawLine(QLineF(0, bottom, right, bottom));
        painter.drawLine(QLineF(right, 0, right, bottom));
        painter.drawLine(QLineF(0, 0, 0, bottom));
        painter.drawLine(QLineF(0, 0, right, 0));
        painter.restore();
    }
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace forms
