#pragma once
// Reads one translation file (comma-separated, one row per key, one column per language) in a
// single pass, handling quotes where they stand so one cell can never spill into another.
#include <string>
#include <string_view>
#include <vector>

class TranslationFileReader {
public:
    struct Row {
        int line = 0;  // 1-based line where the row starts
        std::vector<std::string> cells;
    };
    struct Problem {
        int line = 0;
        std::string what;
    };
    struct Result {
        std::vector<Row> rows;  // blank rows left out; the first row is the header
        std::vector<Problem> problems;
    };

    // Cells are trimmed and their markers replaced ("[comma]" -> ",", "[newline]" -> line feed);
    // "[Newline]" anywhere is a line feed. CR LF counts as LF.
    static Result parse(std::string_view text);
};
