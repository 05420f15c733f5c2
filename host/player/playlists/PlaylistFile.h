// One file given for import: told apart by its content, then read by the reader of its kind.
#pragma once

#include <cstddef>
#include <string>

#include "playlists/FileKind.h"
#include "playlists/ReadOutcome.h"

// Larger files are refused before any reader sees them: ten thousand entries take about a
// megabyte, and the readers hold a whole file in memory.
inline constexpr size_t kLargestImportFile = 32u << 20;

struct ImportFile {
    FileKind kind = FileKind::OtherPlaylist;
    ReadOutcome read;  // not read for FileKind::Favorites: the favorites themselves read those
};

// path: a local file.
ImportFile ReadImportFile(const std::string& path);

// bytes as the file at path would be read (the fuzz targets' way in; path need not exist).
ImportFile ReadImportBytes(const std::string& path, const std::string& bytes);
