// The texts of a list of shared strings (as GetFolderNames fills it), in list order, for tests to
// compare with a vector. The list's strings are freed.
#pragma once

#include <string>
#include <vector>

#include "favorites/PtrList.h"
#include "favorites/SharedString.h"

inline std::vector<std::string> TakeListTexts(PtrList& names) {
    std::vector<std::string> texts;
    for (ListPosition pos = names.HeadPosition(); pos != nullptr;) {
        texts.emplace_back(static_cast<SharedString*>(names.GetNext(pos))->Text());
    }
    names.DeleteStrings();
    return texts;
}

// The folder names of a store or a manager, in the order GetFolderNames gives them.
template <typename FolderSource>
std::vector<std::string> FolderNamesOf(FolderSource& source) {
    PtrList names;
    source.GetFolderNames(&names);
    return TakeListTexts(names);
}
