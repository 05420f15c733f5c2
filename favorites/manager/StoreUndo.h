// What a store was before a change, kept until the change's save is known, so that a change
// that could not be saved is taken back in memory too.
#pragma once

#include <memory>

#include "store/FavoritesStore.h"

class StoreUndo {
public:
    enum class Scope {
        Appends,  // the change only appends records: taking back removes what it appended
        Any,      // any change: taking back puts a copy of every record back in its order
    };
    StoreUndo(FavoritesStore& store, Scope scope);
    StoreUndo(const StoreUndo&) = delete;
    StoreUndo& operator=(const StoreUndo&) = delete;
    ~StoreUndo();

    // Makes the store hold what it held when this was made. True when its records were
    // replaced by copies (a pointer to a record of before is then no longer valid).
    bool Restore();

private:
    FavoritesStore& store_;
    Scope scope_;
    int count_;                             // records before the change
    DWORD lastId_;                          // the id of the last record before the change
    std::unique_ptr<FavoritesStore> copy_;  // Scope::Any
};
