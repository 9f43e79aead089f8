// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QProxyStyle>

namespace forms {

// The desktop's style, except that the picture of a menu bar's extension button (the button
// that offers the menus that do not fit) is read when the button is first drawn or measured,
// not when the menu bar is made: most menu bars never show the button, and reading the picture
// loads every image-format plugin installed. Takes ownership of `base`.
class DeferredIconStyle final : public QProxyStyle {
    Q_OBJECT

public:
    explicit DeferredIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace forms
