// A reader's answer: the contents, or why the file is not one it reads.
#pragma once

#include <string>

#include "playlists/PlaylistEntry.h"

struct ReadOutcome {
    bool ok = false;
    std::string error;  // when not ok: one line, without the file's name
    PlaylistContents contents;
};
