// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

// The whole number a list text stands for: decimal digits (ASCII or the full-width ones a
// Chinese input method types), leading zeros allowed, blanks around them ignored. Anything else
// (a sign, a fraction, letters, nothing at all, or a value beyond a signed 16-bit number) has no
// value.
std::optional<qint16> wholeNumberFromText(QStringView text);

// The time of day an hour text and a minute text name, if they name one.
std::optional<QTime> alarmTimeFromTexts(QStringView hour, QStringView minute);

// What the confirmation shows after its prefix: "07:05:00" for a valid time; for texts that
// make no time of day, what the user typed with a mark that it is not a valid time.
QString alarmTimeCaption(const QString& hour, const QString& minute);

// The mark that follows what the user typed when it makes no time of day.
inline const QString kInvalidTimeMark = QStringLiteral("（无效时间）");

// The date and time as the locale writes them in short, with seconds added where its time has
// none: in its own words for the time of day and its own digits, and, in a right-to-left
// script, isolated so that the text around it cannot reorder it.
class ClockFormat {
public:
    explicit ClockFormat(const QLocale& locale);
    QString text(const QDateTime& at) const;
    const QString& format() const { return format_; }

private:
    QLocale locale_;
    QString format_;
};
