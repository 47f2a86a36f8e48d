#pragma once
// Breaks a text into lines that fit a width, at spaces, one paragraph per '\n'. A paragraph's last
// word never stands alone on its line while the line above could give it company: words move down
// from the line above as long as that evens the two lines out and both still fit.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The width of a line of text in pixels.
using MeasureText = std::function<int(const std::string&)>;

std::vector<std::string> wrapText(const std::string& text, int width, bool wrap, const MeasureText& measure);

}  // namespace engine
