// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "forms/accessible_list.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace forms {
namespace {

// Keeps the widget's texts except the value, and lists the drop-down view and line edit as its two
// children.
class AccessibleNamedList final : public QAccessibleWidget {
public:
    explicit AccessibleNamedList(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // Every other text, the name included, comes from the widget, so the list's accessible
        // name is what a reader announces.
        if (t == QAccessible::Value)
            return list()->currentText();
        return QAccessibleWidget::text(t);
    }

    // As Qt's own: the drop-down's items, then the text field where the user types.
    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override
    {
        QObject* children[] = {list()->view(), list()->lineEdit()};
        // An index other than 0 or 1 gives null instead of reading past the array.
        return index >= 0 && index < 2 ? QAccessible::queryAccessibleInterface(children[index])
                                       : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == list()->view())
            return 0;
        return child->object() == list()->lineEdit() ? 1 : -1;
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* namedListFactory(const QString& className, QObject* object)
{
    auto* list = qobject_cast<QComboBox*>(object);
    // Requiring a line edit keeps child 1 from being null; returning null leaves every other list
    // to Qt's default interface.
    if (className == u"QComboBox" && list && list->lineEdit() && !list->accessibleName().isEmpty())
        return new AccessibleNamedList(list);
    return nullptr;
}

} // namespace

void nameListsForScreenReaders()
{
    // A static local's initialiser runs only once, so repeated calls never register the factory
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(namedListFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace forms
