// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

// The whole number a list text stands for: decimal digits (ASCII or the full-width ones a
// Chinese input method types), leading zeros allowed, blanks around them ignored. Anything else
// (a sign, a fraction, letters, nothing at all, or a value beyond a signed 16-bit number) has no
// value.
std::optional<qint16> wholeNumberFromText(QStringView text);

// The previous look at the alarm: the wall-clock time of the previous check, or of "确认" when
// no check has come since it. A check has looked at the minute it came in; "确认" looks at
// nothing, so its own minute is still to be seen.
struct PreviousLook {
    QDateTime at;
    bool sawItsMinute = false;

    static PreviousLook check(const QDateTime& at) { return {at, true}; }
    static PreviousLook confirm(const QDateTime& at) { return {at, false}; }
};

// The alarm as the hour and minute texts set it: the time of day they name, if they name one,
// what the confirmation shows for it, and whether a check shows the alarm window.
class AlarmSetting {
public:
    AlarmSetting(const QString& hour, const QString& minute);

    // The time of day the texts name (an hour 0-23 and a minute 0-59), if they name one.
    const std::optional<QTime>& time() const { return time_; }
    bool isValid() const { return time_.has_value(); }

    // What the confirmation shows after its prefix: "07:05:00" for a valid time; for texts that
    // make no time of day, what the user typed with a mark that it is not a valid time
    // (kInvalidTimeMark).
    QString caption() const;

    // Whether the check at `now` shows the alarm window: when `now` lies in the set minute, or
    // when the wall clock went forward since the previous look through a set minute that no
    // check saw (the program was stopped or suspended, or the clock was put forward). Minutes
    // are those of the local wall clock, on any day: a day without the set time (the hour the
    // clock skips when daylight-saving time starts) passes through it as the clock jumps. A
    // clock put back adds nothing; texts that make no time of day are never due.
    bool isDueAt(const QDateTime& now, const PreviousLook& previous) const;

private:
    QString hour_;
    QString minute_;
    std::optional<QTime> time_;
};
