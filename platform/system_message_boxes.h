// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/message_boxes.h"

namespace platform {

// Qt's message boxes, their text shown as plain text, never as markup.
class SystemMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, const QString& title, const QString& text, Icon icon) override;
};

} // namespace platform
