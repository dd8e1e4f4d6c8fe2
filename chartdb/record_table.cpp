/*
 * Holds the records in memory and their comments in a scratch file, joined by the record number,
 * which counts from 1 in reading order. Sorting changes only the display index, so a record's
 * number and its comment slot stay valid. If the scratch file cannot be opened or written, the
 * comments go on in a vector under the same numbers, and callers of read and write see no
 * difference.
 */
#include "chartdb/record_table.h"

#include "chartdb/screen.h"
#include "platform/codepage.h"
#include "platform/dosfile.h"
#include "platform/runtime_error.h"

#include <algorithm>
#include <numeric>

namespace chartdb {

int reservedCapacity(long freeBytes) {
    // With 10236 bytes free the result is 2: after two slots exactly 10000 remain, which is not
    // above the margin. With the 500000 of the model maxRecords stops the count at 3700.
    long slots = 0;
    while (slots < maxRecords && freeBytes - slots * recordSlotBytes > reserveMargin) ++slots;
    return static_cast<int>(slots);
}

double freeKilobytes(int capacity) {
    return static_cast<double>(emulatedHeapBytes - capacity * recordSlotBytes) / 1024.0;
}

void CommentFile::create() {
    close();
    records_ = 0;
    inMemory_ = false;
    held_.clear();
    // The resolved path is kept because moveIntoMemory opens the same file again.
    path_ = platform::resolvePath(fileName);
    file_.open(path_, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file_) inMemory_ = true;
}

void CommentFile::close() {
    if (file_.is_open()) file_.close();
    file_.clear();
}

// The comments written so far are read back through a stream of their own: the one that
// failed still holds what it could not write.
void CommentFile::moveIntoMemory(int records) {
    close();
    file_.open(path_, std::ios::in | std::ios::binary);
    held_.resize(static_cast<std::size_t>(records));
    for (int record = 1; record <= records && file_.is_open(); ++record)
        held_[record - 1] = readFromFile(record);
    close();
    inMemory_ = true;
}

void CommentFile::write(int record, std::string_view comment) {
    std::string text(comment.substr(0, maxCommentLength));
    // A length byte of 26 would read as the end of a text file.
    if (text.size() == 26) text += ' ';
    records_ = std::max(records_, record);
    if (!inMemory_) {
        std::string slot(slotBytes, ' ');
        slot[0] = static_cast<char>(text.size());
        std::copy(text.begin(), text.end(), slot.begin() + 1);
        // A read past the end leaves error flags that would make the seek and the write fail.
        file_.clear();
        file_.seekp(static_cast<std::streamoff>(record - 1) * slotBytes);
        file_.write(slot.data(), static_cast<std::streamsize>(slot.size()));
        // The flush brings a full disk to light here, while the text is still at hand. The slot
        // that failed is then filled from that text below.
        if (file_.flush()) return;
        moveIntoMemory(records_);
    }
    if (held_.size() < static_cast<std::size_t>(records_)) held_.resize(static_cast<std::size_t>(records_));
    held_[record - 1] = text;
    if (!said_) {
        said_ = true;
        showMessage(platform::cp437(" No se puede escribir el fichero ") + fileName +
                    platform::cp437(": los comentarios siguen en memoria"));
    }
}

std::string CommentFile::read(int record) {
    if (inMemory_) return record <= static_cast<int>(held_.size()) ? held_[record - 1] : std::string();
    return readFromFile(record);
}

std::string CommentFile::readFromFile(int record) {
    std::string slot(slotBytes, '\0');
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(record - 1) * slotBytes);
    file_.read(slot.data(), static_cast<std::streamsize>(slot.size()));
    // A slot missing or cut short at the end of the file reads as an empty comment; only a stream
    // gone bad is a run-time error.
    if (file_.gcount() != static_cast<std::streamsize>(slotBytes)) {
        if (file_.bad()) platform::runtimeError(platform::runtime::diskRead, fileName);
        return {};
    }
    // Taken as unsigned and limited to 80, so that no length byte reaches beyond the slot.
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(slot[0]), maxCommentLength);
    return slot.substr(1, length);
}

RecordTable::RecordTable(int capacity) : capacity_(capacity) {
    entries_.reserve(capacity_);
    comments_.create();
}

void RecordTable::store(int record, const Entry& entry, std::string_view comment) {
    // A new record also goes last in the display order, whatever the sorting. The capacity is not
    // tested here but in append.
    if (record == count() + 1) {
        entries_.push_back(entry);
        index_.push_back(record);
    } else {
        entries_[record - 1] = entry;
    }
    comments_.write(record, comment);
}

bool RecordTable::append(const Entry& entry, std::string_view comment) {
    if (full()) return false;
    store(count() + 1, entry, comment);
    return true;
}

void RecordTable::clear() {
    entries_.clear();
    index_.clear();
    unloaded_.clear();
    tooMany = false;
    comments_.create();
}

void RecordTable::readingOrder() {
    index_.resize(entries_.size());
    std::iota(index_.begin(), index_.end(), 1);
}

std::int64_t dateKey(const chartdata::BirthRecord& r) {
    // Each factor exceeds the largest value added after it, so the numbers sort as the moments do:
    // 31 December gives 12 * 32 + 31 = 415, one below the 416 of a year. Seconds do not count.
    return ((static_cast<std::int64_t>(r.year) * 416 + r.month * 32 + r.day) * 25 + r.hour) * 61 +
           r.minute;
}

}  // namespace chartdb
