/*
 * Splits comma-separated text into rows of cells with a four-state machine that looks at one
 * character at a time. Line breaks are normalised first; then the loop collects characters in
 * cell, endCell moves them into cells, and endRow moves those into the result. Malformed quotes
 * are recorded as problems and parsing goes on, so the caller gets rows and problems together.
 */
#include "core/TranslationFileReader.h"

#include "core/StringExt.h"

namespace {

enum class State { CellStart, Unquoted, Quoted, AfterQuote };

// Runs after the cell is cut out, so "[comma]" never splits one: a[comma]b,c gives "a,b" and "c".
// Trimming comes first, so a line feed made from "[newline]" at the edge survives.
std::string finishCell(std::string raw) {
    std::string cell = StringExt::trim(raw);
    StringExt::replaceAll(cell, "[comma]", ",");
    StringExt::replaceAll(cell, "[newline]", "\n");
    return cell;
}

bool isBlankRow(const std::vector<std::string>& cells) {
    for (const auto& c : cells)
        if (!c.empty()) return false;
    return true;
}

}  // namespace

TranslationFileReader::Result TranslationFileReader::parse(std::string_view input) {
    std::string text(input);
    StringExt::replaceAll(text, "\r\n", "\n");
    // Replaced before parsing, so outside quotes this marker ends the row, unlike the lower-case
    // one.
    StringExt::replaceAll(text, "[Newline]", "\n");

    Result result;
    State state = State::CellStart;
    std::string cell;
    std::vector<std::string> cells;
    int line = 1, rowLine = 1, quoteLine = 0;

    auto endCell = [&] {
        // A quoted cell keeps what it holds (an empty quoted cell stays empty) apart from the
        // trimming and markers every cell gets.
        cells.push_back(finishCell(std::move(cell)));
        cell.clear();
    };
    auto endRow = [&] {
        endCell();
        if (!isBlankRow(cells)) result.rows.push_back(Row{rowLine, std::move(cells)});
        cells.clear();
        // line is raised only after the switch, so the next row starts at line + 1.
        rowLine = line + 1;
    };

    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        switch (state) {
            case State::CellStart:
                if (ch == '"') {
                    state = State::Quoted;
                    quoteLine = line;
                } else if (ch == ',') {
                    endCell();
                } else if (ch == '\n') {
                    // A line feed ends the row here, but inside quotes it is cell content.
                    endRow();
                } else if (ch != ' ' && ch != '\t') {
                    cell.push_back(ch);
                    state = State::Unquoted;
                }
                break;
            case State::Unquoted:
                if (ch == ',') {
                    endCell();
                    state = State::CellStart;
                } else if (ch == '\n') {
                    endRow();
                    state = State::CellStart;
                } else {
                    // A quote inside an unquoted cell is an ordinary character.
                    cell.push_back(ch);
                }
                break;
            case State::Quoted:
                if (ch == '"') {
                    state = State::AfterQuote;
                } else {
                    cell.push_back(ch);
                }
                break;
            case State::AfterQuote:
                // Only the character after a quote tells whether it closed the cell: "a""b" gives
                // a"b.
                if (ch == '"') {
                    cell.push_back('"');  // a doubled quote inside a quoted cell
                    state = State::Quoted;
                } else if (ch == ',') {
                    endCell();
                    state = State::CellStart;
                } else if (ch == '\n') {
                    endRow();
                    state = State::CellStart;
                } else if (ch != ' ' && ch != '\t') {
                    // The cell is kept and continues unquoted: "ab" c is reported and becomes abc.
                    result.problems.push_back({line, "text after a closing quote"});
                    cell.push_back(ch);
                    state = State::Unquoted;
                }
                break;
        }
        if (ch == '\n') ++line;
    }

    if (state == State::Quoted) {
        // The rest of the file would be one cell: drop the row and report where the quote opened.
        result.problems.push_back({quoteLine, "quote never closed"});
        cells.clear();
        cell.clear();
    } else {
        // Flushes a last row that has no line feed. After a final line feed it sees one empty
        // cell, which is dropped as a blank row.
        endRow();
    }
    return result;
}
