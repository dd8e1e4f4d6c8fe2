// The list screen: the current record in full on rows 2 to 4, twenty records from the top
// position, and the keys that move through them, search, mark, add and edit.
#pragma once

#include "chartdb/session.h"

namespace chartdb {

// Runs the list until Esc.
void runList(Session& session);
void drawList(Session& session);

// The moves of the list keys on `count` records.
enum class ListMove { home, end, up, down, pageUp, pageDown, scrollUp, scrollDown };
ListPosition moved(ListPosition position, ListMove move, int count);
// After a search: the window follows a position found far below it.
ListPosition followed(ListPosition position);

}  // namespace chartdb
