// The fuzz input read as a sequence of small choices: bytes, flags, indexes and texts drawn from
// pools of names that collide in letter case, white space, quotes and the preset limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return at_ >= size_; }
    // 0 once the input is used up.
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool Flag() { return (Byte() & 1) != 0; }
    // A number below count (count > 0).
    size_t Below(size_t count) { return Byte() % count; }
    // Up to length raw bytes, as they stand.
    std::string Bytes(size_t length);

    std::string Title() { return Text(kTitles); }
    std::string Folder() { return Text(kFolders); }
    std::string Url() { return Text(kUrls); }
    std::string Image() { return Text(kImages); }
    std::string StartAt() { return Text(kStartAts); }

    enum Pool { kTitles, kFolders, kUrls, kImages, kStartAts };
    // A text of the pool, a short text of odd characters, or one long enough to meet a limit.
    std::string Text(Pool pool);
    // A name of the folder pool.
    static std::string PoolFolder(size_t index);

private:
    std::string Generated();
    std::string Long();

    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};
