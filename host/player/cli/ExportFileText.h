// The bytes of a favorites export file holding new favorites, for the headless commands that
// add favorites through the manager's import: the import applies the store's rules (a folder
// spelled as it is already, no duplicates, the start position kept) as for any file.
#pragma once

#include <string>
#include <vector>

struct NewFavorite {
    // Texts of the ANSI code page.
    std::string title;
    std::string folder;
    std::string url;
    std::string start;  // start-position text, or empty
};

std::string ExportFileText(const std::vector<NewFavorite>& favorites);
