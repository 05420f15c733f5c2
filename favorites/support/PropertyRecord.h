// One property of a PropertyBag: the name as the caller wrote it, and the value.
#pragma once

#include "favorites/DataInterfaces.h"
#include "favorites/SharedString.h"

struct PropertyRecord {
    // A record holding the number (unsigned kind) or one counted reference to buffer (buffer and
    // text kinds); buffer may be null for the unsigned kind.
    PropertyRecord(const char* recordName, ULONG recordNumber, IDataBuffer* recordBuffer)
        : name(recordName), number(recordNumber), buffer(recordBuffer) {
        if (buffer != nullptr) {
            buffer->AddRef();
        }
    }
    ~PropertyRecord() {
        if (buffer != nullptr) {
            buffer->Release();
        }
    }
    PropertyRecord(const PropertyRecord&) = delete;
    PropertyRecord& operator=(const PropertyRecord&) = delete;

    SharedString name;
    ULONG number;
    IDataBuffer* buffer;
};
