// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "main_window/clock_format.h"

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
