#include "TreeNodeMap.h"

#include <algorithm>

#include "mjplatform/crt.h"

namespace {

constexpr DWORD kNoNode = 0xFFFFFFFF;
constexpr DWORD kMapChains = 17;  // the IdMap's fixed number of chains

}  // namespace

std::string TreeNodeMap::Fold(const char* name) {
    // Folded as _stricmp compares: ASCII letters only, never a trail byte.
    std::string folded(name != nullptr ? name : "");
    _strlwr(folded.data());
    return folded;
}

bool TreeNodeMap::Precedes(DWORD a, const Entry& ea, DWORD b, const Entry& eb) const {
    if (a % kMapChains != b % kMapChains) {
        return a % kMapChains < b % kMapChains;
    }
    return ea.serial > eb.serial;
}

void TreeNodeMap::AddFolder(DWORD node, const char* name) {
    Remove(node);
    entries_.emplace(node, Entry{nullptr, nextSerial_++});
    std::string folded = Fold(name);
    foldersByName_[folded].push_back(node);
    folderNames_.emplace(node, std::move(folded));
    ++folderCount_;
}

void TreeNodeMap::AddFavorite(DWORD node, Favorite* favorite) {
    if (!entries_.try_emplace(node, Entry{favorite, nextSerial_}).second) {
        Remove(node);
        entries_.emplace(node, Entry{favorite, nextSerial_});
    }
    ++nextSerial_;
}

bool TreeNodeMap::Lookup(DWORD node, Favorite** favorite) const {
    const auto found = entries_.find(node);
    if (found == entries_.end()) {
        return false;
    }
    if (favorite != nullptr) {
        *favorite = found->second.favorite;
    }
    return true;
}

void TreeNodeMap::Remove(DWORD node) {
    const auto found = entries_.find(node);
    if (found == entries_.end()) {
        return;
    }
    if (found->second.favorite == nullptr) {
        const auto name = folderNames_.find(node);
        if (name != folderNames_.end()) {
            auto& nodes = foldersByName_[name->second];
            nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
            if (nodes.empty()) {
                foldersByName_.erase(name->second);
            }
            folderNames_.erase(name);
        }
        --folderCount_;
    }
    entries_.erase(found);
}

void TreeNodeMap::Clear() {
    entries_.clear();
    foldersByName_.clear();
    folderNames_.clear();
    folderCount_ = 0;
}

DWORD TreeNodeMap::FindFolder(const char* name) const {
    const auto found = foldersByName_.find(Fold(name));
    if (found == foldersByName_.end()) {
        return kNoNode;
    }
    DWORD best = kNoNode;
    const Entry* bestEntry = nullptr;
    for (DWORD node : found->second) {
        const Entry& entry = entries_.at(node);
        if (bestEntry == nullptr || Precedes(node, entry, best, *bestEntry)) {
            best = node;
            bestEntry = &entry;
        }
    }
    return best;
}

DWORD TreeNodeMap::FindFavorite(const Favorite* favorite) const {
    DWORD best = kNoNode;
    const Entry* bestEntry = nullptr;
    for (const auto& [node, entry] : entries_) {
        if (entry.favorite == favorite && favorite != nullptr &&
            (bestEntry == nullptr || Precedes(node, entry, best, *bestEntry))) {
            best = node;
            bestEntry = &entry;
        }
    }
    return best;
}
