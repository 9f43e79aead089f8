/*
 * Appends list items, putting back an editable list's shown text whenever adding one replaced it.
 */
#include "forms/controls.h"

#include <QComboBox>

namespace forms {

void appendItem(QComboBox& list, const QString& item)
{
    const QString text = list.currentText();
    list.addItem(item);
    if (list.isEditable() && list.currentText() != text)
        list.setEditText(text);
}

} // namespace forms
