#pragma once

class QComboBox;
class QString;

namespace forms {

// Appends an item to a list without changing the text it shows: Qt selects the first item
// added to an empty list, which would replace what the user or the definition put there.
void appendItem(QComboBox& list, const QString& item);

} // namespace forms
