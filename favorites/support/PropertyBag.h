// A reference-counted set of named values of three kinds (unsigned numbers, buffers, texts held in
// buffers), exchanged with the host. Names compare without regard to letter case; each kind is a
// table of its own, so one name may hold a value of each kind.
#pragma once

#include "favorites/DataInterfaces.h"
#include "support/ObjectStateResult.h"
#include "support/PropertyRecord.h"
#include "support/StringMap.h"

class PropertyBag final : public IPropertySet {
public:
    // A new empty bag with a count of 0: the caller takes the first reference. Null when out of
    // memory.
    static PropertyBag* Create();

    PropertyBag(const PropertyBag&) = delete;
    PropertyBag& operator=(const PropertyBag&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // Set replaces any earlier value of the name in any letter case; buffers are kept with one
    // reference, and a null buffer is refused with MJ_E_NOT_ALLOWED. Get returns E_FAIL when the
    // name is absent and hands out buffers with an added reference. First restarts the kind's
    // enumeration and Next continues it; both return E_FAIL when there is nothing (more). The
    // names they hand out point into the bag and stay valid while the property exists.
    HRESULT STDMETHODCALLTYPE SetUInt(const char* name, ULONG value) override;
    HRESULT STDMETHODCALLTYPE GetUInt(const char* name, ULONG* value) override;
    HRESULT STDMETHODCALLTYPE FirstUInt(const char** name, ULONG* value) override;
    HRESULT STDMETHODCALLTYPE NextUInt(const char** name, ULONG* value) override;
    HRESULT STDMETHODCALLTYPE SetBufferValue(const char* name, IDataBuffer* value) override;
    HRESULT STDMETHODCALLTYPE GetBufferValue(const char* name, IDataBuffer** value) override;
    HRESULT STDMETHODCALLTYPE FirstBufferValue(const char** name, IDataBuffer** value) override;
    HRESULT STDMETHODCALLTYPE NextBufferValue(const char** name, IDataBuffer** value) override;
    HRESULT STDMETHODCALLTYPE SetText(const char* name, IDataBuffer* value) override;
    HRESULT STDMETHODCALLTYPE GetText(const char* name, IDataBuffer** value) override;
    HRESULT STDMETHODCALLTYPE FirstText(const char** name, IDataBuffer** value) override;
    HRESULT STDMETHODCALLTYPE NextText(const char** name, IDataBuffer** value) override;

private:
    // The records of one kind under their lower-cased names, and the kind's enumeration cursor.
    struct Table {
        StringMap records;
        MapPosition cursor = nullptr;
    };
    PropertyBag() = default;
    ~PropertyBag();

    static HRESULT Store(Table& table, const char* name, ULONG number, IDataBuffer* buffer);
    static const PropertyRecord* Find(const Table& table, const char* name);
    static const PropertyRecord* First(Table& table);
    static const PropertyRecord* Next(Table& table);
    static HRESULT GetBuffer(const Table& table, const char* name, IDataBuffer** value);
    static HRESULT HandOutBuffer(const PropertyRecord* record, const char** name,
                                 IDataBuffer** value);
    static void DeleteRecords(Table& table);

    LONG count_ = 0;
    Table uints_;
    Table buffers_;
    Table texts_;
};
