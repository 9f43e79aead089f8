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

namespace {

// The locale's short date and time format, with seconds added to the time where it has none.
QString dateTimeFormatWithSeconds(const QLocale& locale)
{
    // Some locales name the time of day with a period letter Qt does not format (zh_TW's
    // "Bh:mm"); their morning and afternoon words are Qt's AM and PM texts. Each run of the
    // letter becomes "AP".
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    QString time;
    time.reserve(shortTime.size() + 1);
    for (qsizetype i = 0; i < shortTime.size(); ++i) {
        if (shortTime.at(i) != u'B')
            time += shortTime.at(i);
        else if (i == 0 || shortTime.at(i - 1) != u'B')
            time += u"AP";
    }
    if (!time.contains(u's')) {
        // Put the seconds after the minutes, with the separator the locale puts before them.
        const qsizetype minutes = time.indexOf(u"mm");
        if (minutes > 0)
            time.insert(minutes + 2, time.at(minutes - 1) + QStringLiteral("ss"));
        else if (minutes == 0)
            time.insert(2, u":ss");
    }
    return locale.dateFormat(QLocale::ShortFormat) + u' ' + time;
}

} // namespace

ClockFormat::ClockFormat(const QLocale& locale)
    : locale_(locale)
    , format_(dateTimeFormatWithSeconds(locale))
{
}

QString ClockFormat::text(const QDateTime& at) const
{
    const QString text = locale_.toString(at, format_);
    if (locale_.textDirection() == Qt::RightToLeft)
        return QChar(0x2067) + text + QChar(0x2069); // right-to-left isolate ... pop isolate
    return text;
}
