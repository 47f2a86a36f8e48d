/*
 * Splits a text into paragraphs at '\n' and, when wrapping is on, fills each line greedily with
 * words and then evens out the last two lines. Lines are kept as indexes of their first words, so
 * moving a word down is only a shift of one index, and the strings are joined at the end.
 */
#include "platform/render/TextWrap.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string> words(const std::string& para) {
    // Two spaces in a row give an empty word and an empty paragraph gives one, so join() restores
    // the text exactly.
    std::vector<std::string> out;
    size_t p = 0;
    while (true) {
        size_t sp = para.find(' ', p);
        out.push_back(para.substr(p, sp == std::string::npos ? std::string::npos : sp - p));
        if (sp == std::string::npos) return out;
        p = sp + 1;
    }
}

std::string join(const std::vector<std::string>& w, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) s += (i > from ? " " : "") + w[i];
    return s;
}

void wrapParagraph(const std::string& para, int width, const MeasureText& measure, std::vector<std::string>& lines) {
    std::vector<std::string> w = words(para);
    std::vector<size_t> starts{0};  // first word of each line
    std::string cur;
    for (size_t i = 0; i < w.size(); ++i) {
        std::string trial = i == starts.back() ? w[i] : cur + " " + w[i];
        // The first word of a line is taken unmeasured: a word wider than the width gets its own
        // line.
        if (i > starts.back() && measure(trial) > width) {
            starts.push_back(i);
            cur = w[i];
        } else {
            cur = trial;
        }
    }
    // A lone last word takes company from the line above, and more words follow while that evens
    // the two lines out; the line above keeps at least one word.
    if (starts.size() >= 2) {
        size_t& last = starts.back();
        const size_t prev = starts[starts.size() - 2];
        auto widths = [&](size_t split) { return std::make_pair(measure(join(w, prev, split)), measure(join(w, split, w.size()))); };
        // At one unit per letter and width 7, "aaa bbb c" first breaks into "aaa bbb" and "c",
        // then becomes "aaa" and "bbb c".
        while (last - prev >= 2) {
            auto [above, below] = widths(last);
            auto [aboveAfter, belowAfter] = widths(last - 1);
            bool lone = w.size() - last == 1;
            if (belowAfter > width || (!lone && std::max(aboveAfter, belowAfter) >= std::max(above, below))) break;
            --last;
        }
    }
    for (size_t l = 0; l < starts.size(); ++l) lines.push_back(join(w, starts[l], l + 1 < starts.size() ? starts[l + 1] : w.size()));
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, int width, bool wrap, const MeasureText& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A trailing '\n' adds an empty last line, and an empty text gives one empty line.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (wrap) wrapParagraph(para, width, measure, lines);
        else lines.push_back(para);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
