#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Reads the records of CSV text one by one: fields split at commas, double-quoted fields that may
// hold commas, doubled quotes and line breaks, lines ending in LF or CR LF. Blank lines are
// skipped, so a final line break or a file cut after one gives no empty record.
class CsvReader {
public:
    // Text that is not CSV; the message names the line, counted from 1.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit CsvReader(std::string_view text) : text(text) {}

    // The next record's fields into fields; false at the end of the text. Throws Error for a
    // quote that is never closed, text right after a closing quote, or a quote inside an
    // unquoted field.
    bool Next(std::vector<std::string>& fields);
    // The line the last record read started on.
    int Line() const { return recordLine; }

private:
    void SkipBlankLines();
    std::string QuotedField();
    std::string PlainField();
    bool AtLineEnd() const;
    void SkipLineEnd();
    [[noreturn]] void Fail(const std::string& what) const;

    std::string_view text;
    std::size_t pos = 0;
    int line = 1;
    int recordLine = 0;
};
