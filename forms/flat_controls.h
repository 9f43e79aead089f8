// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPushButton>

namespace forms {

// A text box drawn flat: its face in the palette's base colour inside one thin border, in the
// palette's shadow colour, or its highlight colour while the box has the focus.
class FlatTextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit FlatTextBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A flat button whose face is the palette's button colour, `downColour` while it is held down.
// While it has the focus, a dotted border in the window-text colour runs along its edge, and the
// style's own focus mark shows inside it as the style shows it for any button.
class ColourButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QColor downColour READ downColour WRITE setDownColour)

public:
    explicit ColourButton(QWidget* parent = nullptr);

    QColor downColour() const { return downColour_; }
    void setDownColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor downColour_;
};

} // namespace forms
