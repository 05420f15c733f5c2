/*
 * Supplies two reference-counted COM objects: a byte buffer filled from a text, and a property set
 * whose one value is a clip's title held in such a buffer. Both factory functions return the
 * object with a reference that the caller must release. The property set takes over the reference
 * to its title buffer, gives it up when destroyed, and adds another for each caller that fetches
 * the title.
 */
#include "com/DataValues.h"

#include <cstring>
#include <new>
#include <vector>

#include "com/HostObject.h"
#include "mjplatform/crt.h"

namespace {

bool SameId(REFIID a, REFIID b) {
    // A GUID is 16 bytes without padding, so comparing the memory compares the ids.
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// Pointers handed out by GetData and Data lead into the vector: SetData or Resize can invalidate
// them, and they end with the object.
class TextBuffer final : public IDataBuffer, private HostObject {
public:
    explicit TextBuffer(const std::string& text) : bytes_(text.begin(), text.end()) {
        // The closing zero lets the bytes be read as a C string, and it counts in the size: "abc"
        // gives 4.
        bytes_.push_back(0);
    }
    FAVPLAYER_HOST_REFCOUNT

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (SameId(iid, IID_IUnknown) || SameId(iid, IID_IDataBuffer)) {
            return Answer(static_cast<IDataBuffer*>(this), out);
        }
        return NoInterface(out);
    }
    HRESULT STDMETHODCALLTYPE GetData(BYTE** data, ULONG* size) override {
        // Either pointer may be null when the caller wants just the other value.
        if (data != nullptr) {
            *data = bytes_.data();
        }
        if (size != nullptr) {
            *size = Size();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetData(const void* data, ULONG size) override {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        // Null data empties the buffer whatever size says. The bytes are stored as given, with no
        // closing zero added.
        bytes_.assign(bytes, bytes + (data != nullptr ? size : 0));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Resize(ULONG size) override {
        // Growing fills with zeros; shrinking cuts from the end, the closing zero included.
        bytes_.resize(size);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE Size() override { return static_cast<ULONG>(bytes_.size()); }
    BYTE* STDMETHODCALLTYPE Data() override { return bytes_.data(); }

private:
    std::vector<BYTE> bytes_;
};

// Only the clip's title is a value; the plug-in asks for nothing else.
class ClipProperties final : public IPropertySet, private HostObject {
public:
    // Takes over the caller's reference without adding one; null means a clip without a title.
    explicit ClipProperties(IDataBuffer* title) : title_(title) {}
    ~ClipProperties() override {
        if (title_ != nullptr) {
            title_->Release();
        }
    }
    FAVPLAYER_HOST_REFCOUNT

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (SameId(iid, IID_IUnknown) || SameId(iid, IID_IPropertySet)) {
            return Answer(static_cast<IPropertySet*>(this), out);
        }
        return NoInterface(out);
    }
    // Numbers and buffer values form empty sets: setting is not implemented, and the First calls
    // fail at once, which ends an enumeration before it starts.
    HRESULT STDMETHODCALLTYPE SetUInt(const char*, ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUInt(const char*, ULONG*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE FirstUInt(const char**, ULONG*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE NextUInt(const char**, ULONG*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE SetBufferValue(const char*, IDataBuffer*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetBufferValue(const char*, IDataBuffer**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE FirstBufferValue(const char**, IDataBuffer**) override {
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE NextBufferValue(const char**, IDataBuffer**) override {
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE SetText(const char*, IDataBuffer*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetText(const char* name, IDataBuffer** value) override {
        if (value == nullptr) {
            return E_POINTER;
        }
        *value = nullptr;
        // The name is matched without regard to case. The output is already null here, so a failed
        // call leaves no stale pointer behind.
        if (title_ == nullptr || name == nullptr || _stricmp(name, "title") != 0) {
            return E_FAIL;
        }
        // This reference belongs to the caller. The buffer is shared, not copied, so changes made
        // through it show in later calls.
        title_->AddRef();
        *value = title_;
        return S_OK;
    }
    // The enumeration has one entry: FirstText gives the title and NextText always fails. The name
    // is a string literal that the caller must not free.
    HRESULT STDMETHODCALLTYPE FirstText(const char** name, IDataBuffer** value) override {
        if (name == nullptr || value == nullptr || title_ == nullptr) {
            return E_FAIL;
        }
        *name = "title";
        return GetText("title", value);
    }
    HRESULT STDMETHODCALLTYPE NextText(const char**, IDataBuffer**) override { return E_FAIL; }

private:
    IDataBuffer* title_;  // one reference, or null
};

}  // namespace

// Null stands for an empty text as well as for a failed allocation.
IDataBuffer* NewTextBuffer(const std::string& text) {
    if (text.empty()) {
        return nullptr;
    }
    IDataBuffer* buffer = new (std::nothrow) TextBuffer(text);
    if (buffer != nullptr) {
        buffer->AddRef();
    }
    return buffer;
}

IPropertySet* NewClipProperties(const std::string& title) {
    // An empty title still yields a property set, one whose text calls fail.
    auto* properties = new (std::nothrow) ClipProperties(NewTextBuffer(title));
    if (properties != nullptr) {
        properties->AddRef();
    }
    return properties;
}
