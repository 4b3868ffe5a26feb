#pragma once

#include <cstddef>
#include <iosfwd>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

// Reads the records of CSV text one by one from a stream, never holding more than one record:
// fields split at commas, double-quoted fields that may hold commas, doubled quotes and line
// breaks, lines ending in LF or CR LF. Blank lines are skipped, so a final line break or a file
// cut after one gives no empty record. A file from outside may be anything (a link to /dev/zero),
// so a record and the lines read are bounded.
class CsvReader {
public:
    // Text that is not CSV, or more than the bounds allow; the message names the line, counted
    // from 1.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    struct Limits {
        std::size_t maxRecordBytes = 16 * 1024;
        long long maxRecords = 1'000'000'000;  // blank lines counted
    };

    CsvReader(std::istream& in, Limits limits);

    // The next record's fields into fields; false at the end of the text. Throws Error for a
    // quote that is never closed, text right after a closing quote, a quote inside an unquoted
    // field, a record longer than maxRecordBytes, or more than maxRecords.
    bool Next(std::vector<std::string>& fields);
    // The line the last record read started on.
    long long Line() const { return recordLine; }

private:
    static constexpr int end = std::char_traits<char>::eof();

    int Peek() const { return source.sgetc(); }
    int Take();
    void SkipBlankLines();
    std::string QuotedField();
    std::string PlainField();
    bool AtLineEnd() const;
    void SkipLineEnd();
    void NewLine();
    void CountRecord();
    [[noreturn]] void Fail(const std::string& what) const;

    std::streambuf& source;
    Limits limits;
    long long line = 1;
    long long recordLine = 0;
    long long records = 0;
    std::size_t recordBytes = 0;
};
