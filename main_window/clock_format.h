// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The date and time as the locale writes them in short, with seconds added where its time has
// none: in its own words for the time of day and its own digits, and, in a right-to-left
// script, isolated so that the text around it cannot reorder it.
class ClockFormat {
public:
    explicit ClockFormat(const QLocale& locale);
    QString text(const QDateTime& at) const;

private:
    QLocale locale_;
    QString format_;
};
