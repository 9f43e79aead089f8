// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "main_window/alarm_time.h"

#include "main_window/main_window_texts.h"

#include <limits>

std::optional<qint16> wholeNumberFromText(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        int digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'０' && c <= u'９')
            digit = c.unicode() - u'０';
        else
            return std::nullopt;
        value = value * 10 + digit;
        if (value > std::numeric_limits<qint16>::max())
            return std::nullopt;
    }
    return qint16(value);
}

namespace {

constexpr qint64 kMinutesPerDay = 24 * 60;

// The wall-clock minute `at` falls in, as a running count of minutes: the local date and the hour
// and minute of the day as the clock reads them, whatever the time zone makes of them.
qint64 wallClockMinute(const QDateTime& at)
{
    const QTime time = at.time();
    return at.date().toJulianDay() * kMinutesPerDay + time.hour() * 60 + time.minute();
}

} // namespace

AlarmSetting::AlarmSetting(const QString& hour, const QString& minute)
    : hour_(hour)
    , minute_(minute)
{
    const auto h = wholeNumberFromText(hour);
    const auto m = wholeNumberFromText(minute);
    if (h && m && *h <= 23 && *m <= 59)
        time_ = QTime(*h, *m);
}

QString AlarmSetting::caption() const
{
    if (time_)
        return time_->toString(u"hh:mm:ss");
    return hour_ + u':' + minute_ + QStringLiteral(":00") + kInvalidTimeMark;
}

bool AlarmSetting::isDueAt(const QDateTime& now, const PreviousLook& previous) const
{
    if (!time_ || !now.isValid())
        return false;
    if (now.time().hour() == time_->hour() && now.time().minute() == time_->minute())
        return true;
    if (!previous.at.isValid())
        return false;
    // The first minute no check has seen, then the first set minute from there on: due once
    // the clock has reached it. (After the clock was put back, it still lies ahead.)
    const qint64 firstUnseen = wallClockMinute(previous.at) + (previous.sawItsMinute ? 1 : 0);
    const qint64 setMinuteOfDay = time_->hour() * 60 + time_->minute();
    const qint64 minutesToSet =
        (setMinuteOfDay - firstUnseen % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    return firstUnseen + minutesToSet <= wallClockMinute(now);
}
