// Comparing a real store with the reference model: the records in order, and the answers of every
// lookup and walk. A difference is reported on stderr and ends the process, so that the fuzzer
// keeps the input.
#pragma once

#include <string>
#include <vector>

#include "model/ModelStore.h"
#include "store/FavoritesStore.h"

// Stops the run with what differs.
[[noreturn]] void Differs(const std::string& what, const std::string& real,
                          const std::string& expected);

// The descriptions are made only when something differs: what() gives the text.
template <class What>
void Expect(bool same, What&& what) {
    if (!same) {
        Differs(what(), "", "");
    }
}

model::Record ModelRecordOf(const Favorite& favorite);
// A free-standing favorite with the fields of record.
Favorite FavoriteOf(const model::Record& record);
std::string Describe(const model::Record& record);
// "null", or the record described.
std::string Describe(const Favorite* record);
std::string Describe(const model::Record* record);

// Both null, or the same fields and id.
bool SameRecord(const Favorite* real, const model::Record* expected);
template <class What>
void ExpectSameRecord(const Favorite* real, const model::Record* expected, What&& what) {
    if (!SameRecord(real, expected)) {
        Differs(what(), Describe(real), Describe(expected));
    }
}
// Same records with the same ids in the same order.
void ExpectSameRecords(const FavoritesStore& real, const model::Store& expected,
                       const std::string& what);

// The lookups and walks that need no change of either store, asked of both: record ids, pointer
// checks, folder names and spellings, walks by folder and duplicate checks of the probes.
struct LookupProbes {
    std::vector<std::string> folders;      // folder names to look up and walk
    std::vector<model::Record> favorites;  // favorites to check for duplicates
};
void ExpectSameLookups(const FavoritesStore& real, const model::Store& expected,
                       const LookupProbes& probes);

// The id of the record a store position stands at, as the model names positions.
model::Store::Position IdAt(const FavoritesStore& real, ListPosition position);
