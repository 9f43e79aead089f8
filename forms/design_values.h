// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayList>
#include <QVariant>

#include <optional>
#include <stdexcept>

class QObject;

namespace forms {

// A designer file that lacks a design value the code reads, holds one as another type, or holds
// one that nothing reads (a misspelt name).
class DesignError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The extra values a designer file sets on a window or a control (dynamic properties), for what
// Qt widgets have no property for. Whatever reads a definition takes each value it knows, by name
// and type, once the designer file is set up, and then checks that none is left: a value nothing
// takes has a name nobody reads.
class DesignValues {
public:
    // The values `holder` carries now (Qt's own dynamic properties aside).
    explicit DesignValues(const QObject& holder);

    // The value `name`; throws DesignError when the definition lacks it or holds another type.
    template <class T> T take(const char* name)
    {
        return takeValue(name, QMetaType::fromType<T>(), true).template value<T>();
    }

    // The value `name` if the definition has one; throws DesignError when it is of another type.
    template <class T> std::optional<T> takeIfSet(const char* name)
    {
        const QVariant value = takeValue(name, QMetaType::fromType<T>(), false);
        return value.isValid() ? std::optional<T>(value.template value<T>()) : std::nullopt;
    }

    // Throws DesignError naming a value nothing took.
    void checkAllTaken() const;

private:
    QVariant takeValue(const char* name, QMetaType type, bool required);
    DesignError error(const std::string& what) const;

    const QObject& holder_;
    QByteArrayList left_;
};

} // namespace forms
