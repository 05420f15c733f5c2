// Writing a store in the preset notation: a header line, one block per record, a trailer line,
// every line ending in CR LF on disk.
#pragma once

#include <string>

#include "store/FileSnapshot.h"

class FileObject;
class Favorite;
class FavoritesStore;

// Writes format, or format with its "%s" replaced by text when text is given. Returns the
// file's write result: the bytes written, -1 on failure.
int WriteLine(FileObject* file, const char* format, const char* text);
// Writes the block of one favorite; 1 when every line was written, else 0.
int WritePreset(FileObject* file, const Favorite& favorite);

// Writes the records of store (only those of folderFilter when it is given; never the marker of
// defaultFolder) to path. The new text goes to a temporary file in the same directory that
// replaces path only once it is complete and on the disk; when there is no block to write,
// path is removed instead. 1 when path holds the new text (or is gone for want of blocks); any
// failure leaves path as it was, removes the temporary file and returns 0.
// written, when given, receives what path holds after a success: the bytes as they went to the
// disk and the identity of the file they went into (the temporary file, renamed; exists false
// when path was removed), so that nobody has to read the file back to know what is there.
struct WrittenPresetFile {
    std::string bytes;
    FileIdentity identity;
};
int WritePresetFile(const FavoritesStore& store, const char* path, const char* folderFilter,
                    const char* defaultFolder, WrittenPresetFile* written = nullptr);

// Removes what saves that were cut short (a crash, a kill, a power loss) left in the directory of
// path: files named as WritePresetFile names its temporary files ("fav", four hexadecimal digits,
// ".tmp") that are neither directories nor read-only and that nobody holds open. Nothing else is
// touched. Returns how many were removed.
int RemoveAbandonedTemporaryFiles(const char* path);
