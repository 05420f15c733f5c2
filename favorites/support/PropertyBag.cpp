#include "support/PropertyBag.h"

#include <new>

#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

namespace {

// The map key of a name: a copy lower-cased with the runtime's code-page lower-casing.
SharedString KeyOf(const char* name) {
    SharedString key(name);
    const int length = key.Length();
    if (length > 0) {
        // Lower-casing happens in place and keeps the byte count, so the buffer is closed with the
        // length it was opened with.
        _strlwr(key.OpenBuffer(length));
        key.CloseBuffer(length);
    }
    return key;
}

}  // namespace

PropertyBag* PropertyBag::Create() {
    return new (std::nothrow) PropertyBag();
}

PropertyBag::~PropertyBag() {
    DeleteRecords(uints_);
    DeleteRecords(buffers_);
    DeleteRecords(texts_);
}

void PropertyBag::DeleteRecords(Table& table) {
    for (MapPosition pos = table.records.StartPosition(); pos != nullptr;) {
        const char* key;
        void* record;
        table.records.Next(pos, key, record);
        // Next has already moved pos on. The map still holds the deleted pointers until RemoveAll
        // below, and the cursor is reset because its entry is gone by then.
        delete static_cast<PropertyRecord*>(record);
    }
    table.records.RemoveAll();
    table.cursor = nullptr;
}

HRESULT PropertyBag::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IPropertySet) {
        *out = static_cast<IPropertySet*>(this);
        // The pointer handed out carries its own reference; on a new bag this takes the count from
        // 0 to 1.
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG PropertyBag::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&count_));
}

ULONG PropertyBag::Release() {
    // The result is kept in a local because another holder may release the last reference right
    // after this, and count_ could then no longer be read.
    const LONG count = InterlockedDecrement(&count_);
    if (count == 0) {
        delete this;
        return 0;
    }
    return static_cast<ULONG>(count);
}

// ---- The three kinds share these steps.

HRESULT PropertyBag::Store(Table& table, const char* name, ULONG number, IDataBuffer* buffer) {
    // Built before the table is touched, so running out of memory here leaves the earlier value in
    // place. It also takes its buffer reference before the old record drops one, which keeps a
    // buffer alive when it is set again under the same name.
    PropertyRecord* record = new (std::nothrow) PropertyRecord(name, number, buffer);
    if (record == nullptr) {
        return E_OUTOFMEMORY;
    }
    void*& slot = table.records.Slot(KeyOf(name));
    // For a name not yet in the table this relies on the slot being null, which delete ignores.
    delete static_cast<PropertyRecord*>(slot);
    slot = record;
    return S_OK;
}

const PropertyRecord* PropertyBag::Find(const Table& table, const char* name) {
    void* record = nullptr;
    if (table.records.Lookup(KeyOf(name), record) == 0) {
        return nullptr;
    }
    return static_cast<const PropertyRecord*>(record);
}

const PropertyRecord* PropertyBag::First(Table& table) {
    table.cursor = table.records.StartPosition();
    return Next(table);
}

const PropertyRecord* PropertyBag::Next(Table& table) {
    // The cursor is null both before the first enumeration and after the last record, so Next
    // without First reports the end.
    if (table.cursor == nullptr) {
        return nullptr;
    }
    const char* key;
    void* record;
    table.records.Next(table.cursor, key, record);
    return static_cast<const PropertyRecord*>(record);
}

HRESULT PropertyBag::GetBuffer(const Table& table, const char* name, IDataBuffer** value) {
    const PropertyRecord* record = Find(table, name);
    if (record == nullptr) {
        return E_FAIL;
    }
    // With a null value the call only tells whether the name exists.
    if (value != nullptr) {
        *value = record->buffer;
        record->buffer->AddRef();
    }
    return S_OK;
}

HRESULT PropertyBag::HandOutBuffer(const PropertyRecord* record, const char** name,
                                   IDataBuffer** value) {
    if (record == nullptr) {
        return E_FAIL;
    }
    // This is the name as the caller wrote it, not the lower-cased key.
    if (name != nullptr) {
        *name = record->name.Text();
    }
    if (value != nullptr) {
        *value = record->buffer;
        record->buffer->AddRef();
    }
    return S_OK;
}

namespace {

HRESULT HandOutNumber(const PropertyRecord* record, const char** name, ULONG* value) {
    if (record == nullptr) {
        return E_FAIL;
    }
    if (name != nullptr) {
        *name = record->name.Text();
    }
    if (value != nullptr) {
        *value = record->number;
    }
    return S_OK;
}

}  // namespace

// ---- Unsigned numbers

HRESULT PropertyBag::SetUInt(const char* name, ULONG value) {
    return Store(uints_, name, value, nullptr);
}

HRESULT PropertyBag::GetUInt(const char* name, ULONG* value) {
    const PropertyRecord* record = Find(uints_, name);
    if (record == nullptr) {
        return E_FAIL;
    }
    if (value != nullptr) {
        *value = record->number;
    }
    return S_OK;
}

HRESULT PropertyBag::FirstUInt(const char** name, ULONG* value) {
    // The cursor moves before the out parameters are looked at, so passing null for both still
    // steps over a record.
    return HandOutNumber(First(uints_), name, value);
}

HRESULT PropertyBag::NextUInt(const char** name, ULONG* value) {
    return HandOutNumber(Next(uints_), name, value);
}

// ---- Buffers

HRESULT PropertyBag::SetBufferValue(const char* name, IDataBuffer* value) {
    // Refusing null here lets GetBuffer and HandOutBuffer call AddRef on the stored buffer without
    // a check.
    return value == nullptr ? MJ_E_NOT_ALLOWED : Store(buffers_, name, 0, value);
}

HRESULT PropertyBag::GetBufferValue(const char* name, IDataBuffer** value) {
    return GetBuffer(buffers_, name, value);
}

HRESULT PropertyBag::FirstBufferValue(const char** name, IDataBuffer** value) {
    return HandOutBuffer(First(buffers_), name, value);
}

HRESULT PropertyBag::NextBufferValue(const char** name, IDataBuffer** value) {
    return HandOutBuffer(Next(buffers_), name, value);
}

// ---- Texts

HRESULT PropertyBag::SetText(const char* name, IDataBuffer* value) {
    // Texts follow the same steps as buffers but in their own table, so setting one never replaces
    // the other under a shared name.
    return value == nullptr ? MJ_E_NOT_ALLOWED : Store(texts_, name, 0, value);
}

HRESULT PropertyBag::GetText(const char* name, IDataBuffer** value) {
    return GetBuffer(texts_, name, value);
}

HRESULT PropertyBag::FirstText(const char** name, IDataBuffer** value) {
    return HandOutBuffer(First(texts_), name, value);
}

HRESULT PropertyBag::NextText(const char** name, IDataBuffer** value) {
    return HandOutBuffer(Next(texts_), name, value);
}
