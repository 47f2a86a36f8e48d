#pragma once
// The process-wide table of every text a screen shows, one static field per text, with the font
// rule. Every field holds its English default from process start, so the table is usable before
// the translation files are read; a refill takes the current language's texts.
#include <ranges>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class StringConstants {
public:
#define KR_TEXT(field, key, english) static std::string field;
#include "core/StringConstantsFields.inc"
#undef KR_TEXT

    struct Entry {
        std::string* field;
        const char* name;
        const char* key;      // "" for a field that is never refilled
        const char* english;  // built-in default
    };
    // Every field in declaration order.
    static const std::vector<Entry>& entries();

    // Raised at the end of every refill.
    static engine::Event<> languageEvent;

    // Refills every field from the current language (Hindi converted for its font); a text the
    // files lack falls back to English, then to the built-in default.
    static void reloadText();
    // Back to the built-in English defaults (tests, and a start without translation files).
    static void ResetToDefaults();

    static const std::string& GetFont();
    static const std::string& GetEnglishFont();
    static std::string GetHindiText(const std::string& text);
    // ":" after a label; in the Hindi font the visarga code "%" has the shape of a colon.
    static std::string getColun();
    // "a/b"; in the Hindi font "@" has the shape of a slash ("/" would be a Devanagari letter).
    static std::string Fraction(int a, int b);
    static std::string getLanguageSelected();

    // Gives text elements the current language's font; missing elements are skipped.
    template <class T>
    static void SetFont(T* element) {
        if (element) element->setFont(GetFont());
    }
    template <class T>
    static void SetFont(const engine::Ref<T>& element) {
        SetFont(element.get());
    }
    template <class Range>
        requires std::ranges::range<Range>
    static void SetFont(const Range& elements) {
        for (const auto& e : elements) SetFont(e);
    }
    template <class T>
    static void SetText(T* element, const std::string& text) {
        if (!element) return;
        element->setFont(GetFont());
        element->setText(text);
    }
};
