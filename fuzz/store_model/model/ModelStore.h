// A reference model of the favorites store: the same rules as the real store, each one a plain
// scan over a vector, written to be obviously right rather than fast. The differential fuzz target
// runs operations on both and compares them after every step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace model {

inline constexpr size_t kTitleLimit = 256;
inline constexpr size_t kFolderLimit = 64;
inline constexpr size_t kUrlLimit = 511;
inline constexpr size_t kImageLimit = 64;
inline constexpr size_t kStartAtLimit = 64;

struct Record {
    std::string title;
    std::string folder;
    std::string image;
    std::string url;
    std::string startAt;
    int deleteRequested = 0;
    int dbcs = 0;
    uint16_t clipNumber = 0;
    uint32_t id = 0;  // given when the record is appended to a store; 0 outside one

    bool IsFolderMarker() const { return title.empty(); }
};

// What a store asks of the manager that owns it.
class Owner {
public:
    virtual void LoadFavorites() = 0;
    virtual void RememberCurrentFolder(const std::string& folder) = 0;
    virtual void NotifyChanged() = 0;

protected:
    ~Owner() = default;
};

// The trims, the URL cleaning and the limits every favorite gets on its way into the store.
void CleanForPresetFile(Record& favorite);
void CutToLimits(Record& favorite);

class Store {
public:
    // A position is the id of the record it stands at; kEnd is past the last record.
    using Position = uint32_t;
    static constexpr Position kEnd = 0;

    explicit Store(Owner* owner = nullptr) : owner_(owner) {}

    int Add(Record& favorite, bool isFolderMarker, bool silent, bool dryRun);
    // The record of this id taken out; the last one of its folder stays as the folder's marker.
    int Remove(uint32_t id, bool silent);
    // The first record equal to favorite by the duplicate rule, or null; the record of exceptId
    // (a record being edited into favorite) is passed over.
    const Record* FindDuplicate(const Record& favorite, bool compareUrl, bool compareImage,
                                uint32_t exceptId = 0) const;
    bool Contains(uint32_t id) const { return FindById(id) != nullptr; }
    bool FolderExists(const std::string& folder) const;
    // The spelling of the first record filed under folder (letter case ignored), or null.
    const std::string* ExistingSpelling(const std::string& folder) const;
    void GetFolderNames(std::vector<std::string>& names);
    Position GetFirstPosition();
    Position HeadPosition() const;
    // folder null or empty: every folder.
    const Record* GetNextFavorite(Position& position, const std::string* folder) const;
    // folder null: nothing.
    const Record* FindInFolder(Position& position, const std::string* folder,
                               bool includeMarkers) const;
    void CopyFrom(const Store& other);
    // A copy appended without any rule, its texts cut to the limits; its new id.
    uint32_t Append(const Record& favorite);
    void Delete(uint32_t id);
    void RemoveAll() { records_.clear(); }
    const Record* FindById(uint32_t id) const;

    // A stored record changed in place, as Favorite's setters and assignment change it.
    void SetTitle(uint32_t id, const std::string& text);
    void SetFolder(uint32_t id, const std::string& text);
    void SetImage(uint32_t id, const std::string& text);
    void Assign(uint32_t id, const Record& other);

    const std::vector<Record>& Records() const { return records_; }
    bool IsEmpty() const { return records_.empty(); }
    uint32_t LastId() const { return lastId_; }

private:
    Record* Find(uint32_t id);
    // The index of the record at position (records_.size() for the end).
    size_t IndexOf(Position position) const;
    Position PositionAt(size_t index) const;

    Owner* owner_;
    std::vector<Record> records_;
    uint32_t lastId_ = 0;
};

}  // namespace model
