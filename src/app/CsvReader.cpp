/*
 * One cursor moves forward through the text, and each helper leaves it on the first character it
 * did not consume, so Next can judge what follows a field. A record's starting line is fixed
 * before its fields are read, because quoted line breaks move the line count on.
 */
#include "app/CsvReader.h"

bool CsvReader::Next(std::vector<std::string>& fields) {
    fields.clear();
    SkipBlankLines();
    if (pos >= text.size()) return false;
    recordLine = line;
    while (true) {
        // An empty place is still a field: "a," gives "a" and then an empty string, as PlainField
        // returns one at the end of the text.
        fields.push_back(pos < text.size() && text[pos] == '"' ? QuotedField() : PlainField());
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            continue;
        }
        if (pos < text.size() && !AtLineEnd()) Fail("text after a closing quote");
        SkipLineEnd();
        return true;
    }
}

void CsvReader::SkipBlankLines() {
    while (pos < text.size() && AtLineEnd()) SkipLineEnd();
}

std::string CsvReader::QuotedField() {
    std::string field;
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') {
            if (pos + 1 < text.size() && text[pos + 1] == '"') {
                field += '"';
                ++pos;
                continue;
            }
            ++pos;
            return field;
        }
        if (c == '\n') ++line;
        field += c;
    }
    Fail("a quote that is never closed");
}

std::string CsvReader::PlainField() {
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ',' && !AtLineEnd()) {
        if (text[pos] == '"') Fail("a quote inside an unquoted field");
        ++pos;
    }
    return std::string(text.substr(start, pos - start));
}

// Callers must check pos against the size first.
bool CsvReader::AtLineEnd() const { return text[pos] == '\n' || text[pos] == '\r'; }

void CsvReader::SkipLineEnd() {
    // CR LF is taken as one break and counted once; a lone CR ends a line too.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    ++line;
}

void CsvReader::Fail(const std::string& what) const {
    throw Error("line " + std::to_string(recordLine) + ": " + what);
}
