/*
 * Implements the interface queries and reference counting that the fakes inherit. A query checks
 * the refusals first, then the fake's own interface IDs, then the programmed answers, and its
 * outcome goes to the call log. Answers are held as bare pointers without a reference, so a target
 * must outlive its entry.
 */
#include "fakes/FakeObject.h"

#include <algorithm>

void FakeObject::Answer(REFIID iid, IUnknown* target) {
    auto found = std::find_if(answers_.begin(), answers_.end(),
                              [&](const auto& entry) { return IsEqualGUID(entry.first, iid); });
    if (found != answers_.end())
        answers_.erase(found);
    if (target)
        answers_.emplace_back(iid, target);
}

void FakeObject::Refuse(REFIID iid) {
    if (!IsRefused(iid))
        refused_.push_back(iid);
}

void FakeObject::Accept(REFIID iid) {
    std::erase_if(refused_, [&](const IID& id) { return IsEqualGUID(id, iid); });
}

bool FakeObject::IsRefused(REFIID iid) const {
    return std::any_of(refused_.begin(), refused_.end(),
                       [&](const IID& id) { return IsEqualGUID(id, iid); });
}

HRESULT FakeObject::FakeQuery(IUnknown* self, std::initializer_list<const IID*> own, REFIID iid,
                              void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    HRESULT result = E_NOINTERFACE;
    if (!IsRefused(iid)) {
        bool mine = IsEqualGUID(iid, IID_IUnknown) ||
                    std::any_of(own.begin(), own.end(),
                                [&](const IID* id) { return IsEqualGUID(*id, iid); });
        if (mine) {
            *out = self;
            FakeAddRef();
            result = S_OK;
        } else {
            for (const auto& [id, target] : answers_) {
                if (IsEqualGUID(id, iid)) {
                    // A target that is itself a fake applies its own refusals, counts the
                    // reference on itself and logs its query before this one is logged.
                    result = target->QueryInterface(iid, out);
                    break;
                }
            }
        }
    }
    log_.RecordQuery(name_, iid, result == S_OK);
    return result;
}

ULONG FakeObject::FakeRelease() {
    // The count stops at 0 instead of going negative, and the flag stays set even if a later
    // AddRef raises the count again.
    if (refs_ <= 0) {
        overReleased_ = true;
        return 0;
    }
    return static_cast<ULONG>(--refs_);
}
