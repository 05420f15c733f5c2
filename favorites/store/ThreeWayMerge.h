// Bringing together two versions of the favorites that went apart from one common version:
// this process's store (ours) and the file another process or machine wrote (theirs), with the
// version both started from (base). A favorite is known by its folder (letter case ignored),
// title and start position; its URL, icon, clip number and the spelling of its folder are what
// an edit changes.
//  - added on either side: kept;
//  - deleted on one side and unchanged on the other: deleted;
//  - edited on one side only (the other unchanged, or deleted): that edit;
//  - edited on both sides: ours, and theirs beside it when the URLs differ.
// A folder renamed on one side (every favorite the folder had in base is in a new folder of
// that side, and the old one is gone there) is renamed for the other side's favorites too; when
// both renamed it, ours wins.
#pragma once

class FavoritesStore;

struct MergeOutcome {
    // How many favorites of the result come from theirs (added, edited there, or kept beside
    // ours), and how many went because theirs deleted them or renamed their folder.
    int takenFromTheirs = 0;
    // How many of those were kept beside an edit of ours.
    int keptBeside = 0;
    // The result differs from theirs (theirs must be written again to hold it).
    bool differsFromTheirs = false;
};

// Merges theirs into ours in place: ours' records that the merge leaves as they are stay where
// they are (pointers to them stay good); what theirs adds comes at the end, in theirs' order.
// The marker of unwrittenFolder (the default folder, whose marker no file holds) is left out of
// the comparison with theirs.
MergeOutcome MergeThreeWays(const FavoritesStore& base, FavoritesStore& ours,
                            const FavoritesStore& theirs, const char* unwrittenFolder = "");
