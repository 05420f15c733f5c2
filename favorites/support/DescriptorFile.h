// A FileObject on the runtime library's file descriptors.
#pragma once

#include "support/FileObject.h"

// Result of a delete that the file system refused for lack of permission.
#define MJ_E_FILE_ACCESS_DENIED MJ_HRESULT(0x80070005)

class DescriptorFile : public FileObject {
public:
    DescriptorFile() = default;
    ~DescriptorFile() override;
    DescriptorFile(const DescriptorFile&) = delete;
    DescriptorFile& operator=(const DescriptorFile&) = delete;

    HRESULT LastError() override;
    BOOL MakeTempFileName(const char* prefix, char* name) override;
    // mode 0x8101 (readable, not writable) gives a read-only file whose new descriptor still
    // writes. The file is written with text translation.
    HRESULT Create(const char* name, int mode, int unused) override;
    // With the truncate flag the file is first opened exclusively, so a file someone else holds
    // open is not truncated under them. text non-zero opens with text translation.
    HRESULT Open(const char* name, int flags, int text) override;
    HRESULT OpenShared(const char* name, int flags, int share, int text) override;
    HRESULT Close() override;
    LONG FileSize() override;
    HRESULT Seek(LONG offset, int origin) override;
    LONG Tell() override;
    int Read(void* destination, UINT count) override;
    int Write(const void* data, UINT count) override;
    HRESULT Rewind() override;
    SHORT Descriptor() override;
    HRESULT Delete(const char* name) override;

private:
    static constexpr int kNoFile = -1000;

    bool HasFile() const { return descriptor_ >= 0; }
    void CloseQuietly();
    HRESULT OpenWithShare(const char* name, int flags, int share, int text);

    HRESULT lastError_ = 0;
    int descriptor_ = kNoFile;
};
