// Browser bookmark files in the Netscape format (<!DOCTYPE NETSCAPE-Bookmark-file-1>), as
// Firefox, Chrome, Edge and Safari export them, read with libxml2's HTML parser. Each <H3>
// names a folder whose bookmarks follow in the next <DL>; each <A HREF> is a bookmark with its
// text as the title. Links that open no media (javascript:, data:, place:) are skipped and
// counted; folders without bookmarks are left out.
#pragma once

#include <string_view>

#include "playlists/ReadOutcome.h"

ReadOutcome ReadBookmarks(std::string_view bytes);
