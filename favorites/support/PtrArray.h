// A growable array of pointers.
#pragma once

class PtrArray {
public:
    PtrArray() = default;
    PtrArray(const PtrArray&) = delete;
    PtrArray& operator=(const PtrArray&) = delete;
    ~PtrArray();

    // Sets the number of elements; new elements are null. A step other than -1 becomes the growth
    // step (0: automatic, an eighth of the size clamped to 4 ... 1024). Size 0 frees the storage.
    void SetSize(int n, int step = -1);
    // Stores value at index, growing the array when index is beyond its end.
    void SetAtGrow(int index, void* value);
    // Removes n elements at index; the rest move down. index and n must lie inside the array.
    void RemoveAt(int index, int n = 1);

    int Size() const { return size_; }
    int Capacity() const { return capacity_; }
    void* GetAt(int index) const { return elements_[index]; }
    void*& ElementAt(int index) { return elements_[index]; }
    void* operator[](int index) const { return elements_[index]; }
    void*& operator[](int index) { return elements_[index]; }

private:
    void** elements_ = nullptr;
    int size_ = 0;
    int capacity_ = 0;
    int growthStep_ = 0;
};
