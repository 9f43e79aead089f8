#pragma once

#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

class QLocale;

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

// The locale's short date and time format, with seconds added to the time where it has none.
QString dateTimeFormatWithSeconds(const QLocale& locale);
