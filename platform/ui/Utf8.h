#pragma once
// Code-point helpers for text limits and deletion; bytes of a broken sequence count one each.
#include <cstddef>
#include <string>

namespace engine::utf8 {

inline bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

inline size_t length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += !isContinuation(c);
    return n;
}

// The first n code points.
inline std::string prefix(const std::string& s, size_t n) {
    size_t i = 0, count = 0;
    while (i < s.size()) {
        if (!isContinuation(static_cast<unsigned char>(s[i]))) {
            if (count == n) break;
            ++count;
        }
        ++i;
    }
    return s.substr(0, i);
}

inline void popBack(std::string& s) {
    while (!s.empty() && isContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace engine::utf8
