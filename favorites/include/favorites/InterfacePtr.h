// One counted reference to an interface, released when the holder goes or is reset.
#pragma once

#include <utility>

#include "favorites/InterfaceBase.h"

template <typename Interface>
class InterfacePtr {
public:
    InterfacePtr() = default;
    InterfacePtr(const InterfacePtr&) = delete;
    InterfacePtr& operator=(const InterfacePtr&) = delete;
    InterfacePtr(InterfacePtr&& other) noexcept
        : pointer_(std::exchange(other.pointer_, nullptr)) {}
    InterfacePtr& operator=(InterfacePtr&& other) noexcept {
        if (this != &other) {
            Reset();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }
    ~InterfacePtr() { Reset(); }

    // Takes over a reference the caller already holds.
    static InterfacePtr Adopt(Interface* pointer) {
        InterfacePtr held;
        held.pointer_ = pointer;
        return held;
    }
    // Adds a reference of its own.
    static InterfacePtr Share(Interface* pointer) {
        if (pointer != nullptr) {
            pointer->AddRef();
        }
        return Adopt(pointer);
    }
    // The object's answer to a query for iid, or empty.
    template <typename From>
    static InterfacePtr Query(From* object, REFIID iid) {
        void* answer = nullptr;
        if (object == nullptr || object->QueryInterface(iid, &answer) != S_OK) {
            return InterfacePtr();
        }
        return Adopt(static_cast<Interface*>(answer));
    }

    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // Releases the reference; returns what Release returned (0 when nothing was held).
    ULONG Reset() {
        Interface* pointer = std::exchange(pointer_, nullptr);
        return pointer != nullptr ? pointer->Release() : 0;
    }
    // Gives the reference up to the caller.
    Interface* Detach() { return std::exchange(pointer_, nullptr); }

private:
    Interface* pointer_ = nullptr;
};
