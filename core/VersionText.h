#pragma once
// App version texts compared part by part as whole numbers ("1.10" is newer than "1.9"), never
// through the locale's decimal point.
#include <optional>
#include <string>
#include <vector>

class VersionText {
public:
    // "1", "1.5", "1.10.2": digits separated by single dots. None for anything else.
    static std::optional<std::vector<long>> Parse(const std::string& text);
    // <0, 0, >0 as a is older, the same as or newer than b (missing parts count as 0).
    static int Compare(const std::vector<long>& a, const std::vector<long>& b);
    // The shortest text that reads back as the same double ("1.6", not "1.6000000000000001").
    static std::string FromNumber(double v);
};
