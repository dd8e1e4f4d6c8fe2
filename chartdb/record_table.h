// The record table of the chart database editor: the records in reading order, each with its
// deletion mark and its entry moment, the display index the sorts rearrange, the comment lines
// in the scratch file zilch.men, and the chart-file lines that did not fit.
#pragma once

#include "chartdata/birth_record.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace chartdb {

constexpr int maxRecords = 3700;
constexpr std::size_t maxCommentLength = 80;

// The memory the editor was written for: a record slot is reserved while more than 10000 bytes
// stay free. The figures shown as free memory come from this model, so that they are the same on
// every machine.
constexpr long emulatedHeapBytes = 500000;
constexpr long recordSlotBytes = 118;  // name and place of 36 characters, six integers, four reals
constexpr long reserveMargin = 10000;
int reservedCapacity(long freeBytes);
// Free memory in kilobytes once `capacity` slots are reserved.
double freeKilobytes(int capacity);

// The comment lines: fixed records of 81 bytes (a length byte and 80 characters), record n at
// position n - 1. When the scratch file cannot be created or stops growing (a full disk) the
// comments move into memory, which is said once, and the editing goes on: the session's work
// is never lost to the scratch file. A read failure ends the program with its run-time error.
class CommentFile {
public:
    static constexpr const char* fileName = "zilch.men";
    static constexpr std::size_t slotBytes = maxCommentLength + 1;

    // Creates the file anew, empty.
    void create();
    void close();
    // record: 1-based.
    void write(int record, std::string_view comment);
    std::string read(int record);
    bool inMemory() const { return inMemory_; }

private:
    std::string readFromFile(int record);
    void moveIntoMemory(int records);

    std::fstream file_;
    std::string path_;
    int records_ = 0;  // slots written so far
    bool inMemory_ = false;
    bool said_ = false;
    std::vector<std::string> held_;  // the comments, once in memory
};

struct Entry {
    chartdata::BirthRecord record;       // the birth data (group S of the chart line)
    chartdata::BirthRecord entryMoment;  // group A: its date and time are the entry date
    bool marked = false;                 // deleted when the table is saved
};

class RecordTable {
public:
    explicit RecordTable(int capacity = reservedCapacity(emulatedHeapBytes));

    int capacity() const { return capacity_; }
    int count() const { return static_cast<int>(entries_.size()); }
    bool full() const { return count() >= capacity_; }

    // record: 1-based reading order.
    Entry& entry(int record) { return entries_[record - 1]; }
    const Entry& entry(int record) const { return entries_[record - 1]; }
    std::string comment(int record) { return comments_.read(record); }
    void setComment(int record, std::string_view comment) { comments_.write(record, comment); }

    // Stores a record with its mark, entry moment and comment as record `record` (at most
    // count + 1, which adds it at the end of the display order).
    void store(int record, const Entry& entry, std::string_view comment);
    // Adds one after the last; false when the table is full.
    bool append(const Entry& entry, std::string_view comment);

    // Empties the table and its comment file.
    void clear();
    void closeComments() { comments_.close(); }

    // The display index: position p (1-based) shows record displayed(p).
    int displayed(int position) const { return index_[position - 1]; }
    std::vector<int>& index() { return index_; }
    void readingOrder();

    // Entries of the input file beyond the capacity, as they were read: saving writes them
    // after the records so that none is lost.
    std::vector<std::string>& unloadedLines() { return unloaded_; }
    const std::vector<std::string>& unloadedLines() const { return unloaded_; }
    // More entries were offered than the table holds (" HAY DEMASIADOS").
    bool tooMany = false;

private:
    int capacity_;
    std::vector<Entry> entries_;
    std::vector<int> index_;
    std::vector<std::string> unloaded_;
    CommentFile comments_;
};

// The birth moment as one number, ((year 416 + month 32 + day) 25 + hour) 61 + minute, in 64 bits
// so that no year overflows it.
std::int64_t dateKey(const chartdata::BirthRecord& record);

}  // namespace chartdb
