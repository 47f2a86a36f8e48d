#include "core/UnicodeToKrutidev.h"

#include <algorithm>
#include <utility>

#include "core/StringExt.h"

namespace {

constexpr char32_t kShortI = 0x093F;
constexpr char32_t kVirama = 0x094D;
constexpr char32_t kRa = 0x0930;
constexpr char32_t kNukta = 0x093C;

struct Row {
    std::u32string_view source;
    std::u32string_view target;
};

// Applied top to bottom, each row to the output of the rows before it: a cluster comes before its
// first consonant, a consonant with virama before the bare consonant. Rows 30 to 39 take the
// precomposed nukta letters (the text is composed before the short-i step) to the letter and the
// nukta "+"; they sit after the punctuation rows so the "+" they emit survives. Every target code
// here needs a glyph in assets/fonts/HindiLegacy.ttf: a new one goes into the LEGACY table of
// scripts/make-hindi-font, and the font is made again.
constexpr Row kTable[UnicodeToKrutidev::kRowCount] = {
    {U"\u002B", U"\u0024"},  // 0
    {U"\u002F", U"\u0040"},  // 1
    {U"\u2018", U"\u005E"},  // 2
    {U"\u2019", U"\u002A"},  // 3
    {U"\u201C", U"\u00DE"},  // 4
    {U"\u201D", U"\u00DF"},  // 5
    {U"\u0028", U"\u00BC"},  // 6
    {U"\u0029", U"\u00BD"},  // 7
    {U"\u007B", U"\u00BF"},  // 8
    {U"\u007D", U"\u00C0"},  // 9
    {U"\u003D", U"\u00BE"},  // 10
    {U"\u0964", U"\u0041"},  // 11
    {U"\u003F", U"\u005C"},  // 12
    {U"\u002D", U"\u0026"},  // 13
    {U"\u00B5", U"\u0026"},  // 14
    {U"\u0970", U"\u0152"},  // 15
    {U"\u002C", U"\u005D"},  // 16
    {U"\u002E", U"\u002D"},  // 17
    {U"\u094D\u0020", U"\u007E\u0020"},  // 18
    {U"\u0966", U"\u00E5"},  // 19
    {U"\u0967", U"\u0192"},  // 20
    {U"\u0968", U"\u201E"},  // 21
    {U"\u0969", U"\u2026"},  // 22
    {U"\u096A", U"\u2020"},  // 23
    {U"\u096B", U"\u2021"},  // 24
    {U"\u096C", U"\u02C6"},  // 25
    {U"\u096D", U"\u2030"},  // 26
    {U"\u096E", U"\u0160"},  // 27
    {U"\u096F", U"\u2039"},  // 28
    {U"\u0078", U"\u0078"},  // 29
    {U"\u095E\u094D", U"\u00B6\u002B"},  // 30
    {U"\u095B\u094D", U"\u0054\u002B"},  // 31
    {U"\u0958", U"\u0064\u002B"},  // 32
    {U"\u0959", U"\u005B\u002B\u006B"},  // 33: the dot under the bowl, not the stem
    {U"\u095A", U"\u0078\u002B"},  // 34
    {U"\u095B", U"\u0074\u002B"},  // 35
    {U"\u095C", U"\u004D\u002B"},  // 36
    {U"\u095D", U"\u003C\u002B"},  // 37
    {U"\u095E", U"\u0051\u002B"},  // 38
    {U"\u095F", U"\u003B\u002B"},  // 39
    {U"\u0931", U"\u006A"},  // 40
    {U"\u0929", U"\u0075"},  // 41
    {U"\u0924\u094D\u0924\u094D", U"\u00D9"},  // 42
    {U"\u0924\u094D\u0924", U"\u00D9\u006B"},  // 43
    {U"\u0915\u094D\u0924", U"\u0044\u0072"},  // 44
    {U"\u0926\u0943", U"\u2013"},  // 45
    {U"\u0915\u0943", U"\u2014"},  // 46
    {U"\u0939\u094D\u0928", U"\u00E0"},  // 47
    {U"\u0939\u094D\u092F", U"\u00E1"},  // 48
    {U"\u0939\u0943", U"\u00E2"},  // 49
    {U"\u0939\u094D\u092E", U"\u00E3"},  // 50
    {U"\u0939\u094D\u0930", U"\u00BA\u007A"},  // 51
    {U"\u0939\u094D", U"\u00BA"},  // 52
    {U"\u0926\u094D\u0926", U"\u00ED"},  // 53
    {U"\u0915\u094D\u0937\u094D", U"\u007B"},  // 54
    {U"\u0915\u094D\u0937", U"\u007B\u006B"},  // 55
    {U"\u0924\u094D\u0930\u094D", U"\u00AB"},  // 56
    {U"\u0924\u094D\u0930", U"\u003D"},  // 57
    {U"\u091C\u094D\u091E", U"\u004B"},  // 58
    {U"\u091B\u094D\u092F", U"\u004E\u00EE"},  // 59
    {U"\u091F\u094D\u092F", U"\u0056\u00EE"},  // 60
    {U"\u0920\u094D\u092F", U"\u0042\u00EE"},  // 61
    {U"\u0921\u094D\u092F", U"\u004D\u00EE"},  // 62
    {U"\u0922\u094D\u092F", U"\u003C\u00EE"},  // 63
    {U"\u0926\u094D\u092F", U"\u007C"},  // 64
    {U"\u0926\u094D\u0935", U"\u007D"},  // 65
    {U"\u0936\u094D\u0930", U"\u004A"},  // 66
    {U"\u091F\u094D\u0930", U"\u0056\u00AA"},  // 67
    {U"\u0921\u094D\u0930", U"\u004D\u00AA"},  // 68
    {U"\u0922\u094D\u0930", U"\u003C\u00AA\u00AA"},  // 69
    {U"\u091B\u094D\u0930", U"\u004E\u00AA"},  // 70
    {U"\u0915\u094D\u0930", U"\u00D8"},  // 71
    {U"\u092B\u094D\u0930", U"\u00DD"},  // 72
    {U"\u0926\u094D\u0930", U"\u00E6"},  // 73
    {U"\u092A\u094D\u0930", U"\u00E7"},  // 74
    {U"\u0917\u094D\u0930", U"\u0078\u007A"},  // 75
    {U"\u0930\u0941", U"\u0023"},  // 76
    {U"\u0930\u0942", U"\u003A"},  // 77
    {U"\u094D\u0930", U"\u007A"},  // 78
    {U"\u0913", U"\u0076\u006B\u0073"},  // 79
    {U"\u0914", U"\u0076\u006B\u0053"},  // 80
    {U"\u0906", U"\u0076\u006B"},  // 81
    {U"\u0905", U"\u0076"},  // 82
    {U"\u0908", U"\u0062\u005A"},  // 83
    {U"\u0907", U"\u0062"},  // 84
    {U"\u0909", U"\u006D"},  // 85
    {U"\u090A", U"\u00C5"},  // 86
    {U"\u0910", U"\u002C\u0073"},  // 87
    {U"\u090F", U"\u002C"},  // 88
    {U"\u090B", U"\u005F"},  // 89
    {U"\u0915\u094D", U"\u0044"},  // 90
    {U"\u0915", U"\u0064"},  // 91
    {U"\u0915\u094D\u0915", U"\u00F4"},  // 92
    {U"\u0916\u094D", U"\u005B"},  // 93
    {U"\u0916", U"\u005B\u006B"},  // 94
    {U"\u0917\u094D", U"\u0058"},  // 95
    {U"\u0917", U"\u0078"},  // 96
    {U"\u0918\u094D", U"\u003F"},  // 97
    {U"\u0918", U"\u003F\u006B"},  // 98
    {U"\u0919", U"\u00B3"},  // 99
    {U"\u091A\u0948", U"\u0070\u006B\u0053"},  // 100
    {U"\u091A\u094D", U"\u0050"},  // 101
    {U"\u091A", U"\u0070"},  // 102
    {U"\u091B", U"\u004E"},  // 103
    {U"\u091C\u094D", U"\u0054"},  // 104
    {U"\u091C", U"\u0074"},  // 105
    {U"\u091D\u094D", U"\u00F7"},  // 106
    {U"\u091D", U"\u003E"},  // 107
    {U"\u091E", U"\u00A5"},  // 108
    {U"\u091F\u094D\u091F", U"\u00EA"},  // 109
    {U"\u091F\u094D\u0920", U"\u00EB"},  // 110
    {U"\u091F", U"\u0056"},  // 111
    {U"\u0920", U"\u0042"},  // 112
    {U"\u0921\u094D\u0921", U"\u00EC"},  // 113
    {U"\u0921\u094D\u0922", U"\u00EF"},  // 114
    {U"\u0921", U"\u004D"},  // 115
    {U"\u0922", U"\u003C"},  // 116
    {U"\u0923\u094D", U"\u002E"},  // 117
    {U"\u0923", U"\u002E\u006B"},  // 118
    {U"\u0924\u094D", U"\u0052"},  // 119
    {U"\u0924", U"\u0072"},  // 120
    {U"\u0925\u094D", U"\u0046"},  // 121
    {U"\u0925", U"\u0046\u006B"},  // 122
    {U"\u0926\u094D\u0927", U"\u0029"},  // 123
    {U"\u0926", U"\u006E"},  // 124
    {U"\u0927\u094D", U"\u002F"},  // 125
    {U"\u0927", U"\u002F\u006B"},  // 126
    {U"\u0928\u094D", U"\u0055"},  // 127
    {U"\u0928", U"\u0075"},  // 128
    {U"\u092A\u094D", U"\u0049"},  // 129
    {U"\u092A", U"\u0069"},  // 130
    {U"\u092B\u094D", U"\u00B6"},  // 131
    {U"\u092B", U"\u0051"},  // 132
    {U"\u092C\u094D", U"\u0043"},  // 133
    {U"\u092C", U"\u0063"},  // 134
    {U"\u092D\u094D", U"\u0048"},  // 135
    {U"\u092D", U"\u0048\u006B"},  // 136
    {U"\u092E\u094D", U"\u0045"},  // 137
    {U"\u092E", U"\u0065"},  // 138
    {U"\u092F\u094D", U"\u00B8"},  // 139
    {U"\u092F", U"\u003B"},  // 140
    {U"\u0930", U"\u006A"},  // 141
    {U"\u0932\u094D", U"\u0059"},  // 142
    {U"\u0932", U"\u0079"},  // 143
    {U"\u0933", U"\u0047"},  // 144
    {U"\u0935\u094D", U"\u004F"},  // 145
    {U"\u0935", U"\u006F"},  // 146
    {U"\u0936\u094D", U"\u0027"},  // 147
    {U"\u0936", U"\u0027\u006B"},  // 148
    {U"\u0937\u094D", U"\u0022"},  // 149
    {U"\u0937", U"\u0022\u006B"},  // 150
    {U"\u0938\u094D", U"\u004C"},  // 151
    {U"\u0938", U"\u006C"},  // 152
    {U"\u0939", U"\u0067"},  // 153
    {U"\u0911", U"\u0076\u201A"},  // 154
    {U"\u0949", U"\u201A"},  // 155
    {U"\u094B", U"\u006B\u0073"},  // 156
    {U"\u094C", U"\u006B\u0053"},  // 157
    {U"\u093E", U"\u006B"},  // 158
    {U"\u0940", U"\u0068"},  // 159
    {U"\u0941", U"\u0071"},  // 160
    {U"\u0942", U"\u0077"},  // 161
    {U"\u0943", U"\u0060"},  // 162
    {U"\u0947", U"\u0073"},  // 163
    {U"\u0948", U"\u0053"},  // 164
    {U"\u0902", U"\u0061"},  // 165
    {U"\u0901", U"\u00A1"},  // 166
    {U"\u0903", U"\u0025"},  // 167
    {U"\u0945", U"\u0057"},  // 168
    {U"\u093D", U"\u00B7"},  // 169
    {U"\u094D\u0020", U"\u007E\u0020"},  // 170
    {U"\u094D", U"\u007E"},  // 171
};

// Characters that no row converts but that are codes of the legacy encoding: the font would draw
// ":" as ru, "%" as a visarga, Latin letters (a placeholder "XX") as Devanagari. Each is moved
// to its own code above kOwnGlyphBase, which the font draws as the character. This runs first,
// before the steps add codes of their own ("^" "*" for quotes, "f", "Z"). A character that a row or
// the quote steps convert (like "+" or "'") is not listed.
constexpr std::u32string_view kOwnGlyphChars =
    U"#$%&*:;<>@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz|~";

constexpr char32_t ownGlyph(char32_t c) { return UnicodeToKrutidev::kOwnGlyphBase + c; }

// Signs that stay with their syllable when a reph moves past it (the colon among them, by then on
// its own code).
constexpr char32_t kRephVowelSigns[] = {0x093E, 0x093F, 0x0940, 0x0941, 0x0942, 0x0943, 0x0947,
                                        0x0948, 0x094B, 0x094C, 0x0902, ownGlyph(U':'), 0x0901, 0x0945};

bool isRephVowelSign(char32_t c) {
    return std::find(std::begin(kRephVowelSigns), std::end(kRephVowelSigns), c) != std::end(kRephVowelSigns);
}

// Consonant + nukta -> the single-unit letter.
constexpr std::pair<char32_t, char32_t> kNuktaCompose[] = {
    {0x0915, 0x0958}, {0x0916, 0x0959}, {0x0917, 0x095A}, {0x091C, 0x095B}, {0x0921, 0x095C},
    {0x0922, 0x095D}, {0x0928, 0x0929}, {0x092B, 0x095E}, {0x092F, 0x095F}, {0x0930, 0x0931},
};

// Replaces every occurrence, scanning left to right; returns whether anything was replaced.
bool replaceAll(std::u32string& s, std::u32string_view from, std::u32string_view to) {
    size_t pos = s.find(from);
    if (pos == std::u32string::npos) return false;
    std::u32string out;
    out.reserve(s.size());
    size_t last = 0;
    while (pos != std::u32string::npos) {
        out.append(s, last, pos - last);
        out.append(to);
        last = pos + from.size();
        pos = s.find(from, last);
    }
    out.append(s, last, std::u32string::npos);
    s = std::move(out);
    return true;
}

// Straight quotes alternate between an opening and a closing form; an unpaired last quote takes
// the opening form.
void alternateQuotes(std::u32string& s, char32_t quote, char32_t opening, char32_t closing) {
    const std::u32string q(1, quote);
    while (UnicodeToKrutidev::ReplaceFirstOccurrence(s, q, std::u32string(1, opening))) {
        if (!UnicodeToKrutidev::ReplaceFirstOccurrence(s, q, std::u32string(1, closing))) break;
    }
}

void keepOwnGlyphs(std::u32string& s) {
    for (char32_t& c : s)
        if (kOwnGlyphChars.find(c) != std::u32string_view::npos) c = ownGlyph(c);
}

void composeNukta(std::u32string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (i + 1 < s.size() && s[i + 1] == kNukta) {
            auto it = std::find_if(std::begin(kNuktaCompose), std::end(kNuktaCompose),
                                   [&](const auto& p) { return p.first == s[i]; });
            if (it != std::end(kNuktaCompose)) {
                out.push_back(it->second);
                ++i;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    s = std::move(out);
}

// The short i is drawn before the whole cluster: move "f" in front of the consonant it follows
// and then in front of every consonant joined to it by a virama.
void moveShortI(std::u32string& s) {
    size_t found = s.find(kShortI);
    while (found != std::u32string::npos) {
        if (found == 0) {
            // Nothing to stand before: draw the sign where it is.
            s[0] = U'f';
            found = s.find(kShortI, 1);
            continue;
        }
        size_t p = found - 1;
        char32_t c = s[p];
        replaceAll(s, std::u32string{c, kShortI}, std::u32string{U'f', c});
        // A virama at the very start has no consonant before it: the walk stops there.
        while (p >= 2 && s[p - 1] == kVirama) {
            p -= 2;
            c = s[p];
            replaceAll(s, std::u32string{c, kVirama, U'f'}, std::u32string{U'f', c, kVirama});
        }
        found = s.find(kShortI, p + 1);
    }
}

// The reph (ra + virama) is drawn as "Z" after the syllable it sits on.
void moveReph(std::u32string& s) {
    s += U"  ";
    const std::u32string reph{kRa, kVirama};
    size_t p = s.find(reph);
    // Each pass removes the reph it found or moves one to an earlier place, so the text length
    // bounds the passes; the guard only protects against a mistake here.
    size_t guard = s.size() * 2 + 4;
    while (p != std::u32string::npos && p > 0 && guard-- > 0) {
        size_t k = 1;
        while (p + 2 + k < s.size() && isRephVowelSign(s[p + 2 + k])) ++k;
        std::u32string syllable = s.substr(p + 2, k);
        replaceAll(s, reph + syllable, syllable + U"Z");
        p = s.find(reph);
    }
    s.resize(s.size() >= 2 ? s.size() - 2 : 0);
}

}  // namespace

bool UnicodeToKrutidev::ReplaceFirstOccurrence(std::u32string& source, const std::u32string& find,
                                               const std::u32string& replacement) {
    size_t pos = find.empty() ? std::u32string::npos : source.find(find);
    if (pos == std::u32string::npos) return false;
    source.replace(pos, find.size(), replacement);
    return true;
}

std::u32string UnicodeToKrutidev::UnicodeToKrutiDev(std::u32string s) {
    keepOwnGlyphs(s);
    alternateQuotes(s, U'\'', U'^', U'*');
    alternateQuotes(s, U'"', U'\u00DF', U'\u00DE');
    composeNukta(s);
    moveShortI(s);
    moveReph(s);
    for (const Row& row : kTable) {
        if (row.source == row.target) continue;  // the identity row changes nothing
        for (int pass = 0; pass < kMaxPassesPerRow; ++pass)
            if (!replaceAll(s, row.source, row.target)) break;
    }
    return s;
}

std::string UnicodeToKrutidev::UnicodeToKrutiDev(const std::string& text) {
    return StringExt::toUtf8(UnicodeToKrutiDev(StringExt::toCodePoints(text)));
}

std::string UnicodeToKrutidev::changeHindiGlyph(const std::string& text) { return UnicodeToKrutiDev(text); }
