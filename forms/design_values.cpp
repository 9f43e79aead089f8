// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "forms/design_values.h"

#include <QObject>

namespace forms {

// The names are collected once here, so a property added later is never taken or checked.
DesignValues::DesignValues(const QObject& holder)
    : holder_(holder)
{
    // Qt keeps a few dynamic properties of its own; they start with "_q_".
    for (const QByteArray& name : holder.dynamicPropertyNames())
        if (!name.startsWith("_q_"))
            left_.append(name);
}

QVariant DesignValues::takeValue(const char* name, QMetaType type, bool required)
{
    // Removing the name lets each value be taken only once; a second take of the same name acts as
    // if it were absent.
    if (!left_.removeOne(name)) {
        if (required)
            throw error(std::string("the definition has no value ") + name);
        return {};
    }
    QVariant value = holder_.property(name);
    // The type must match exactly, with no conversion: a double set where an int is read throws.
    if (value.metaType() != type)
        throw error(std::string("the value ") + name + " is a " + value.metaType().name() +
                    ", not a " + type.name());
    return value;
}

void DesignValues::checkAllTaken() const
{
    // Only the first leftover name is reported.
    if (!left_.isEmpty())
        throw error("unknown design value " + left_.first().toStdString());
}

DesignError DesignValues::error(const std::string& what) const
{
    return DesignError(holder_.objectName().toStdString() + ": " + what);
}

} // namespace forms
