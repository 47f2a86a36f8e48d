/*
 * Converts between UTC instants and text, and supplies the current time to the timers. Parse tries
 * the strict ISO reader first and then the older local-time forms; both step an index through the
 * text with digits and lit and refuse leftovers. DeviceNow takes a pinned time first, then the
 * headless clock, then the system clock.
 */
#include "core/DateTimeText.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"

// While set, this wins over both the headless and the system clock.
std::optional<DateTimeText::Instant> DateTimeText::pinned_;

namespace {

using namespace std::chrono;

// Second 60 is let through for leap seconds and rolls into the next minute when added up. ok()
// refuses days a month lacks, such as 30 February.
bool validDate(int y, int mo, int d, int h, int mi, int s) {
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return false;
    return year_month_day{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}}.ok();
}

// Expects values that validDate has accepted.
DateTimeText::Instant utcInstant(int y, int mo, int d, int h, int mi, int s, int ms) {
    sys_days days{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}};
    return time_point_cast<milliseconds>(days) + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

// A calendar reading in the device's time zone (how the older saves wrote their times).
std::optional<DateTimeText::Instant> localInstant(int y, int mo, int d, int h, int mi, int s) {
    if (!validDate(y, mo, d, h, mi, s)) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // -1 lets mktime work out whether daylight saving applied on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return DateTimeText::FromMillis(static_cast<int64_t>(t) * 1000);
}

// Reads digits from text at i into v (between minDigits and maxDigits of them).
bool digits(const std::string& t, size_t& i, int minDigits, int maxDigits, int& v) {
    // The index moves even when too few digits are found, so a caller must give up or start again
    // from 0. Callers ask for at most 9 digits, which fits an int.
    size_t start = i;
    v = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i - start < static_cast<size_t>(maxDigits))
        v = v * 10 + (t[i++] - '0');
    return i - start >= static_cast<size_t>(minDigits);
}

// Steps past the character only on a match, so it also serves to test for optional parts.
bool lit(const std::string& t, size_t& i, char c) {
    if (i < t.size() && t[i] == c) {
        ++i;
        return true;
    }
    return false;
}

std::optional<DateTimeText::Instant> parseIso(const std::string& t) {
    size_t i = 0;
    int y, mo, d, h, mi, s, ms = 0;
    if (!digits(t, i, 4, 4, y) || !lit(t, i, '-') || !digits(t, i, 2, 2, mo) || !lit(t, i, '-') ||
        !digits(t, i, 2, 2, d) || !lit(t, i, 'T') || !digits(t, i, 2, 2, h) || !lit(t, i, ':') ||
        !digits(t, i, 2, 2, mi) || !lit(t, i, ':') || !digits(t, i, 2, 2, s))
        return std::nullopt;
    if (lit(t, i, '.')) {
        int frac = 0;
        size_t start = i;
        if (!digits(t, i, 1, 9, frac)) return std::nullopt;
        // Scales the fraction to milliseconds: ".5" reads as 5 with one digit and grows to 500,
        // while ".123456" is cut to 123.
        size_t n = i - start;
        while (n > 3) frac /= 10, --n;
        while (n < 3) frac *= 10, ++n;
        ms = frac;
    }
    int offsetMinutes = 0;
    // 'Z' means UTC: the empty body leaves the offset at 0.
    if (lit(t, i, 'Z')) {
    } else if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        int sign = t[i++] == '-' ? -1 : 1;
        int oh, om;
        if (!digits(t, i, 2, 2, oh) || !lit(t, i, ':') || !digits(t, i, 2, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        offsetMinutes = sign * (oh * 60 + om);
    } else {
        return std::nullopt;  // a time without its zone is not the form this game writes
    }
    // Leftover text after the zone makes the whole text invalid.
    if (i != t.size() || !validDate(y, mo, d, h, mi, s)) return std::nullopt;
    // The written time is ahead of UTC by its offset, so the offset is taken off: 18:05 at +05:30
    // is 12:35Z.
    return utcInstant(y, mo, d, h, mi, s, ms) - minutes{offsetMinutes};
}

std::optional<DateTimeText::Instant> parseLegacy(const std::string& t) {
    size_t i = 0;
    int a, b, c, h, mi, s;
    // yyyy-MM-dd HH:mm:ss
    if (digits(t, i, 4, 4, a) && lit(t, i, '-')) {
        // Four digits and a dash settle the form; a fault from here on is final and the slash form
        // is not tried.
        if (!digits(t, i, 2, 2, b) || !lit(t, i, '-') || !digits(t, i, 2, 2, c) || !lit(t, i, ' ') ||
            !digits(t, i, 1, 2, h) || !lit(t, i, ':') || !digits(t, i, 2, 2, mi) || !lit(t, i, ':') ||
            !digits(t, i, 2, 2, s) || i != t.size())
            return std::nullopt;
        return localInstant(a, b, c, h, mi, s);
    }
    // M/d/yyyy h:mm:ss [AM|PM]
    i = 0;
    // Starts again from 0 because the failed attempt above may have moved the index. The month
    // comes first, then the day.
    if (!digits(t, i, 1, 2, a) || !lit(t, i, '/') || !digits(t, i, 1, 2, b) || !lit(t, i, '/') ||
        !digits(t, i, 4, 4, c) || !lit(t, i, ' ') || !digits(t, i, 1, 2, h) || !lit(t, i, ':') ||
        !digits(t, i, 2, 2, mi) || !lit(t, i, ':') || !digits(t, i, 2, 2, s))
        return std::nullopt;
    // Without AM or PM the hour is read on the 24-hour clock.
    if (i == t.size()) return localInstant(c, a, b, h, mi, s);
    if (!lit(t, i, ' ') || i + 2 != t.size()) return std::nullopt;
    std::string ampm = t.substr(i);
    if ((ampm != "AM" && ampm != "PM") || h < 1 || h > 12) return std::nullopt;
    // Taking the hour modulo 12 first puts 12 AM at 0 and 12 PM at 12; 1 PM becomes 13.
    h = (h % 12) + (ampm == "PM" ? 12 : 0);
    return localInstant(c, a, b, h, mi, s);
}

}  // namespace

std::string DateTimeText::Format(Instant t) {
    // floor rounds down before 1970 as well, so the time of day never turns negative: -1 ms prints
    // as 1969-12-31T23:59:59Z.
    auto secs = floor<seconds>(t);
    auto days = floor<std::chrono::days>(secs);
    year_month_day ymd{days};
    hh_mm_ss hms{secs - days};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

std::optional<DateTimeText::Instant> DateTimeText::Parse(const std::string& text) {
    if (text.empty() || text.size() > 64) return std::nullopt;
    // Falling through cannot misread a broken ISO text, since the older forms need a space where
    // ISO has its 'T'.
    if (auto iso = parseIso(text)) return iso;
    return parseLegacy(text);
}

DateTimeText::Instant DateTimeText::DeviceNow() {
    if (pinned_) return *pinned_;
    if (engine::Engine::headless()) {
        // Worked out once, on the first headless call that finds no pinned time; later changes to
        // the setting have no effect.
        static const Instant start = [] {
            auto fromSettings = Parse(engine::Settings::getString("startTime", "2026-01-01T00:00:00Z"));
            if (!fromSettings) engine::log::warning("settings: ignored startTime: not a date and time; 2026-01-01T00:00:00Z serves");
            return fromSettings ? *fromSettings : utcInstant(2026, 1, 1, 0, 0, 0, 0);
        }();
        return start + milliseconds(static_cast<int64_t>(engine::Time::realtimeSinceStartup() * 1000.0));
    }
    return time_point_cast<milliseconds>(Clock::now());
}

// Passing nullopt gives the clock back.
void DateTimeText::PinDeviceNow(std::optional<Instant> t) { pinned_ = t; }
