// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

class QString;
class QWidget;

namespace platform {

// Application-modal message boxes with a single OK button.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    enum class Icon { None, Warning };
    // Returns when the user has closed the box.
    virtual void show(QWidget* parent, const QString& title, const QString& text, Icon icon) = 0;
};

} // namespace platform
