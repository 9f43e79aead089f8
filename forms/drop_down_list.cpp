// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "forms/drop_down_list.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>

namespace forms {

DropDownList::DropDownList(QWidget* parent)
    : QComboBox(parent)
{
    // QComboBox gives a line edit that has no completer one over the items; a stand-in, the
    // line edit's own, prevents that and is deleted by the line edit at once. (setEditable(true)
    // would also make the drop-down.)
    auto* edit = new QLineEdit(this);
    edit->setCompleter(new QCompleter(edit));
    setLineEdit(edit);
    edit->setCompleter(nullptr);
}

void DropDownList::changeEvent(QEvent* event)
{
    // QComboBox hands a new font on to the drop-down, making the drop-down to do so. Without one
    // yet there is nothing to hand it to: the drop-down takes the list's font when it is made.
    if (event->type() == QEvent::FontChange && !hasDropDown()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

bool DropDownList::hasDropDown() const
{
    return findChild<QAbstractItemView*>() != nullptr;
}

} // namespace forms
