#pragma once
// Date-times of the game's timers: UTC instants, written as ISO-8601 text ("2026-01-31T18:05:09Z")
// so a saved start time reads back the same in any locale and time zone. Older saves wrote the
// device's local time in a general culture format; those texts still read (as local time).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class DateTimeText {
public:
    using Clock = std::chrono::system_clock;
    using Instant = std::chrono::time_point<Clock, std::chrono::milliseconds>;

    // "yyyy-MM-ddTHH:mm:ssZ" (whole seconds, UTC).
    static std::string Format(Instant t);
    // ISO first ("...Z", "+hh:mm" offsets, optional fraction), then the legacy local forms
    // "M/d/yyyy h:mm:ss AM|PM", "MM/dd/yyyy HH:mm:ss" and "yyyy-MM-dd HH:mm:ss". None for anything else.
    static std::optional<Instant> Parse(const std::string& text);

    static int64_t ToMillis(Instant t) { return t.time_since_epoch().count(); }
    static Instant FromMillis(int64_t ms) { return Instant(std::chrono::milliseconds(ms)); }

    // The device clock. Headless runs use the settings' "startTime" plus the run's real time, so a
    // run is repeatable; tests may pin it.
    static Instant DeviceNow();
    static void PinDeviceNow(std::optional<Instant> t);

private:
    static std::optional<Instant> pinned_;
};
