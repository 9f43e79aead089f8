// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// Random hour and minute texts through the list-text rules (main_window/alarm_time.h), each
// answer checked against a second, deliberately plain reading of the same rules written here
// without Qt: the whole number of each text, the time of day of the pair, the confirmation
// text, and whether a check is due. Any difference aborts with both texts, code unit by code
// unit.
//
// Input: the bytes are read twice, once as UTF-8 and once as UTF-16 (little-endian, as the
// machine keeps it), so that full-width digits and unusual blanks are a short step away. In each
// reading the first '|' parts the hour text from the minute text; without one, the same text
// stands for both. The previous look and the check whose due-ness is asked come from a hash of
// the bytes, mostly near the set minute and its edges.

#include "main_window/alarm_time.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The blanks that may stand around a number: Unicode's white space, that is the space
// separators (Zs), the line and paragraph separators (Zl, Zp), and the control characters tab,
// line feed, vertical tab, form feed, carriage return and next line. All of them are in the
// Basic Multilingual Plane, so a surrogate is never one.
bool isBlank(char16_t c)
{
    switch (c) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A; // en quad … hair space
    }
}

// 0 to 9 for an ASCII or a full-width digit, nothing for any other code unit.
std::optional<int> digitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= 0xFF10 && c <= 0xFF19) // FULLWIDTH DIGIT ZERO … NINE
        return c - 0xFF10;
    return std::nullopt;
}

constexpr int largestNumber = 32767;

std::optional<int> expectedNumber(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    long value = 0;
    for (const char16_t c : text) {
        const auto digit = digitValue(c);
        if (!digit)
            return std::nullopt;
        // Once past the largest number it stays past it, however many digits follow.
        value = value > largestNumber ? value : value * 10 + *digit;
    }
    if (value > largestNumber)
        return std::nullopt;
    return int(value);
}

struct HourMinute {
    int hour;
    int minute;
};

std::optional<HourMinute> expectedTime(std::u16string_view hour, std::u16string_view minute)
{
    const auto h = expectedNumber(hour);
    const auto m = expectedNumber(minute);
    if (!h || !m || *h > 23 || *m > 59)
        return std::nullopt;
    return HourMinute{*h, *m};
}

// What the confirmation shows for texts that make no time of day. This is the one place that
// knows how such a caption is put together: when the program changes how it shows these texts
// (shortening long ones, say), change this function to match.
std::u16string expectedInvalidCaption(std::u16string_view hour, std::u16string_view minute)
{
    std::u16string caption(hour);
    caption += u':';
    caption += minute;
    caption += u":00（无效时间）";
    return caption;
}

std::u16string expectedCaption(std::u16string_view hour, std::u16string_view minute)
{
    const auto time = expectedTime(hour, minute);
    if (!time)
        return expectedInvalidCaption(hour, minute);
    const auto twoDigits = [](int n) {
        return std::u16string{char16_t(u'0' + n / 10), char16_t(u'0' + n % 10)};
    };
    return twoDigits(time->hour) + u':' + twoDigits(time->minute) + u":00";
}

// A wall-clock reading: a day number, the minute of that day and the milliseconds into it.
struct Reading {
    long day;
    int minuteOfDay;
    int msec;
};

long minuteNumber(const Reading& r)
{
    return r.day * 1440 + r.minuteOfDay;
}

// A check at `now` is due when `now` lies in the set minute, or when the wall clock went forward
// through the set minute on any day since the previous look and no check saw it: every minute
// from the first one no look saw up to the present one is walked through. A check has seen its
// own minute; "确认" has not.
bool expectedDue(std::optional<HourMinute> time, const Reading& previous, bool previousWasCheck,
                 const Reading& now)
{
    if (!time)
        return false;
    const int set = time->hour * 60 + time->minute;
    if (now.minuteOfDay == set)
        return true;
    for (long minute = minuteNumber(previous) + (previousWasCheck ? 1 : 0);
         minute <= minuteNumber(now); ++minute)
        if (minute % 1440 == set)
            return true;
    return false;
}

// --- reporting ------------------------------------------------------------------------------

std::string describe(std::u16string_view text)
{
    std::string out = "\"";
    for (const char16_t c : text) {
        char unit[16];
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\')
            std::snprintf(unit, sizeof unit, "%c", char(c));
        else
            std::snprintf(unit, sizeof unit, "\\u%04X", unsigned(c));
        out += unit;
    }
    return out + "\" (" + std::to_string(text.size()) + " code units)";
}

std::string describe(std::optional<int> number)
{
    return number ? std::to_string(*number) : std::string("no value");
}

std::string describe(std::optional<HourMinute> time)
{
    if (!time)
        return "no time";
    char text[32];
    std::snprintf(text, sizeof text, "%d:%d:0.0", time->hour, time->minute);
    return text;
}

std::string describe(const Reading& r)
{
    char text[48];
    std::snprintf(text, sizeof text, "day %ld %02d:%02d:%02d.%03d", r.day, r.minuteOfDay / 60,
                  r.minuteOfDay % 60, r.msec / 1000, r.msec % 1000);
    return text;
}

[[noreturn]] void disagree(const char* what, std::u16string_view hour, std::u16string_view minute,
                           const std::string& got, const std::string& expected)
{
    std::fprintf(stderr,
                 "\n%s disagrees with the plain reading of the rules\n"
                 "  hour text:   %s\n  minute text: %s\n  program:     %s\n  expected:    %s\n",
                 what, describe(hour).c_str(), describe(minute).c_str(), got.c_str(),
                 expected.c_str());
    std::abort();
}

// --- the checks -----------------------------------------------------------------------------

std::u16string_view view(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

void checkNumber(const QString& text, std::u16string_view hour, std::u16string_view minute)
{
    const std::optional<qint16> got = wholeNumberFromText(text);
    const std::optional<int> expected = expectedNumber(view(text));
    const std::optional<int> gotNumber = got ? std::optional<int>(*got) : std::nullopt;
    if (gotNumber != expected)
        disagree("wholeNumberFromText", hour, minute,
                 describe(gotNumber) + " for " + describe(view(text)), describe(expected));
}

// Numbers drawn from a hash of the input.
class Draws {
public:
    explicit Draws(std::uint64_t seed)
        : state_(seed)
    {
    }
    // 0 to n - 1.
    int below(int n)
    {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return int((state_ >> 33) % std::uint64_t(n));
    }
    // A reading on day 1 to 3 in the minute `minuteOfDay` give or take three (or in any minute
    // of the day), at the minute's edges (or anywhere in it).
    Reading near(int minuteOfDay)
    {
        const long day = 1 + below(3);
        const int offset = below(4) == 0 ? below(1440) - minuteOfDay : below(7) - 3;
        const long minute = day * 1440 + minuteOfDay + offset;
        const int edges[] = {0, 1, 59'999, 30'000};
        const int msec = below(3) == 0 ? below(60'000) : edges[below(4)];
        return {minute / 1440, int(minute % 1440), msec};
    }
    // A reading `minutes` on from `from`, at the minute's edges (or anywhere in it).
    Reading after(const Reading& from, long minutes)
    {
        const long minute = minuteNumber(from) + minutes;
        const int edges[] = {0, 1, 59'999, from.msec};
        const int msec = below(3) == 0 ? below(60'000) : edges[below(4)];
        return {minute / 1440, int(minute % 1440), msec};
    }

private:
    std::uint64_t state_;
};

QDateTime dateTimeOf(const Reading& r)
{
    // Day 0 is 13 December 2026; the time zone plays no part in the rule.
    return QDateTime(QDate(2026, 12, 13).addDays(r.day),
                     QTime(r.minuteOfDay / 60, r.minuteOfDay % 60, r.msec / 1000, r.msec % 1000),
                     Qt::UTC);
}

void checkPair(const QString& hourText, const QString& minuteText, std::uint64_t hash)
{
    const std::u16string_view hour = view(hourText);
    const std::u16string_view minute = view(minuteText);
    checkNumber(hourText, hour, minute);
    checkNumber(minuteText, hour, minute);

    const AlarmSetting setting(hourText, minuteText);
    const std::optional<QTime> got = setting.time();
    const std::optional<HourMinute> expected = expectedTime(hour, minute);
    std::optional<HourMinute> gotTime;
    if (got) {
        if (!got->isValid() || got->second() != 0 || got->msec() != 0)
            disagree("AlarmSetting::time", hour, minute,
                     got->isValid() ? got->toString(u"HH:mm:ss.zzz").toStdString()
                                    : std::string("an invalid QTime"),
                     describe(expected));
        gotTime = HourMinute{got->hour(), got->minute()};
    }
    if (bool(gotTime) != bool(expected) ||
        (gotTime && (gotTime->hour != expected->hour || gotTime->minute != expected->minute)) ||
        setting.isValid() != bool(expected))
        disagree("AlarmSetting::time", hour, minute, describe(gotTime), describe(expected));

    const QString caption = setting.caption();
    const std::u16string expectedText = expectedCaption(hour, minute);
    if (view(caption) != std::u16string_view(expectedText))
        disagree("AlarmSetting::caption", hour, minute, describe(view(caption)),
                 describe(expectedText));

    // The previous look near the set minute; the check near it too, or a few minutes from the
    // previous look, or up to three days on.
    Draws draws(hash);
    const int set = expected ? expected->hour * 60 + expected->minute : draws.below(1440);
    const Reading previous = draws.near(set);
    const bool previousWasCheck = draws.below(2) == 0;
    const int pick = draws.below(3);
    const Reading now = pick == 0   ? draws.near(set)
                        : pick == 1 ? draws.after(previous, draws.below(7) - 3)
                                    : draws.after(previous, draws.below(3 * 1440));
    const PreviousLook look = previousWasCheck ? PreviousLook::check(dateTimeOf(previous))
                                               : PreviousLook::confirm(dateTimeOf(previous));
    const bool due = setting.isDueAt(dateTimeOf(now), look);
    if (due != expectedDue(expected, previous, previousWasCheck, now))
        disagree("AlarmSetting::isDueAt", hour, minute,
                 std::string(due ? "due" : "not due") + " at " + describe(now) + " after " +
                     (previousWasCheck ? "a check" : "确认") + " at " + describe(previous),
                 due ? "not due" : "due");
}

void checkReading(const QString& text, std::uint64_t hash)
{
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0)
        checkPair(text, text, hash);
    else
        checkPair(text.left(bar), text.mid(bar + 1), hash);
}

// FNV-1a.
std::uint64_t hashOf(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t hash = 14695981039346656037u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211u;
    return hash;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint64_t hash = hashOf(data, size);
    checkReading(QString::fromUtf8(QByteArrayView(data, qsizetype(size))), hash);

    // Copied rather than cast: the bytes need not be aligned for char16_t.
    std::u16string units(size / 2, u'\0');
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    checkReading(QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size())),
                 ~hash);
    return 0;
}
