// The form "DATOS DE LA CARTA": the fields of one record, its comment, its type and sex, and the
// place looked up in geo.dat as soon as it changes.
#pragma once

#include "chartdb/session.h"

#include <string>
#include <string_view>

namespace chartdb {

// The type and sex markers a comment carries (":P:" person or ":E:" event; ":V:", ":H:" or ":N:")
// and the comment without them. A comment without markers is an event of sex N/A.
struct CommentMarkers {
    char type = 'E';
    char sex = 'N';
    std::string text;
    bool operator==(const CommentMarkers&) const = default;
};
CommentMarkers splitComment(std::string_view comment);
// ":P:V:" + the text, cut to a comment's length.
std::string joinComment(const CommentMarkers& markers);

// Edits record `record` (reading order) and stores it back with its comment. title: CP437.
void editRecord(Session& session, int record, std::string_view title);

}  // namespace chartdb
