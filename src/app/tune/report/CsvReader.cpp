/*
 * Splits CSV text into records straight from the stream's buffer, looking one character ahead.
 * Next passes blank lines, then reads each field as quoted or plain by its first character, and
 * what follows decides whether it goes on, finishes or fails. Errors name the line the record
 * began on, even when the fault lies further down.
 */
#include "app/tune/report/CsvReader.h"

#include <istream>

CsvReader::CsvReader(std::istream& in, Limits limits) : source(*in.rdbuf()), limits(limits) {}

bool CsvReader::Next(std::vector<std::string>& fields) {
    fields.clear();
    SkipBlankLines();
    if (Peek() == end) return false;
    CountRecord();
    recordLine = line;
    recordBytes = 0;
    while (true) {
        // After a comma this runs even at the end of the text, so a, gives two fields, the second
        // empty.
        fields.push_back(Peek() == '"' ? QuotedField() : PlainField());
        if (Peek() == ',') {
            Take();
            continue;
        }
        if (Peek() != end && !AtLineEnd()) Fail("text after a closing quote");
        SkipLineEnd();
        return true;
    }
}

int CsvReader::Take() {
    if (++recordBytes > limits.maxRecordBytes) {
        Fail("a row longer than " + std::to_string(limits.maxRecordBytes) +
             " bytes, not one this program wrote");
    }
    return source.sbumpc();
}

// A blank line counts as a record: a file of nothing but line breaks would otherwise be skipped
// through for ever.
void CsvReader::SkipBlankLines() {
    while (Peek() != end && AtLineEnd()) {
        CountRecord();
        SkipLineEnd();
    }
}

std::string CsvReader::QuotedField() {
    std::string field;
    Take();
    for (int c = Peek(); c != end; c = Peek()) {
        Take();
        if (c == '"') {
            // A second quote right after stands for one in the text: "a""b" gives a"b.
            if (Peek() != '"') return field;
            Take();
        } else if (c == '\n') {
            NewLine();
        }
        field += static_cast<char>(c);
    }
    Fail("a quote that is never closed");
}

std::string CsvReader::PlainField() {
    std::string field;
    for (int c = Peek(); c != end && c != ',' && !AtLineEnd(); c = Peek()) {
        if (c == '"') Fail("a quote inside an unquoted field");
        field += static_cast<char>(Take());
    }
    return field;
}

bool CsvReader::AtLineEnd() const { return Peek() == '\n' || Peek() == '\r'; }

void CsvReader::SkipLineEnd() {
    // Bypasses Take, so line ends outside quotes do not count towards maxRecordBytes. LF, CR LF
    // and a lone CR each end one line.
    if (Peek() == '\r') source.sbumpc();
    if (Peek() == '\n') source.sbumpc();
    NewLine();
}

void CsvReader::NewLine() { ++line; }

void CsvReader::CountRecord() {
    if (++records <= limits.maxRecords) return;
    // Fail names recordLine, which still holds the previous record's line here.
    recordLine = line;
    Fail("more than the " + std::to_string(limits.maxRecords) + " rows this file can hold");
}

void CsvReader::Fail(const std::string& what) const {
    throw Error("line " + std::to_string(recordLine) + ": " + what);
}
