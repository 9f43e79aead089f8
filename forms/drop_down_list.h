// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QComboBox>

namespace forms {

// An editable drop-down list that makes its drop-down part (a list view in a popup window, with
// its scroll bars, delegate and model connections) the first time it drops down, not when the
// list is made: QComboBox makes it as soon as the list is made editable or given a font, and the
// windows' lists get both at load. The list is editable from the start, its text typed freely:
// it completes nothing (the windows' lists hold numbers, and every beginning of one is an item
// itself), so it carries no completer.
class DropDownList final : public QComboBox {
    Q_OBJECT

public:
    explicit DropDownList(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool hasDropDown() const;
};

} // namespace forms
