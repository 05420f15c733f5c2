#include "manager/StoreUndo.h"

StoreUndo::StoreUndo(FavoritesStore& store, Scope scope)
    : store_(store),
      scope_(scope),
      count_(store.Count()),
      lastId_(store.Last() != nullptr ? store.Last()->RecordId() : 0) {
    if (scope_ == Scope::Any) {
        copy_ = std::make_unique<FavoritesStore>();
        copy_->CopyFrom(store_);
    }
}

StoreUndo::~StoreUndo() = default;

bool StoreUndo::Restore() {
    if (scope_ == Scope::Any) {
        store_.CopyFrom(*copy_);
        return true;
    }
    // Records are appended at the end with ever larger ids, so what the change appended is the
    // run of records after the one that was last.
    while (store_.Count() > count_) {
        Favorite* last = store_.Last();
        if (last == nullptr || last->RecordId() <= lastId_) {
            break;
        }
        store_.Delete(last);
    }
    return false;
}
