/*
 * Drives objects from CreateFileObject(0) against real files in a temporary directory and checks
 * return values, the stored error and the descriptor. Tests write a fixture with WriteBytes, open
 * it through the object, then look at the outcome through the same object or from outside with
 * ReadBytes and std::filesystem. Two kinds of failure are kept apart: an operation that finds no
 * file open reports failure but leaves LastError at 0, while a refused operation stores its code
 * there until a later success clears it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "files_temp_dir.h"
#include "mjplatform/crt.h"
#include "mjplatform/testhooks.h"
#include "mjplatform/windows.h"
#include "support/DescriptorFile.h"

namespace {

// Expected when an open or create is refused, and when Delete finds no such file.
constexpr HRESULT kOpenError = MJ_HRESULT(0x80040008);
// Expected when a read, write or seek on an open file fails; also returned, but not stored, by
// Close, Seek and Rewind when no file is open.
constexpr HRESULT kIoError = MJ_HRESULT(0x80040081);
// Delete gives this for a file that exists but is read-only, which sets it apart from the missing
// file.
constexpr HRESULT kAccessDenied = MJ_HRESULT(0x80070005);
constexpr int kReadOnlyMode = 0x8101;  // as the preset writer creates its files

std::unique_ptr<FileObject> NewFile() {
    return std::unique_ptr<FileObject>(CreateFileObject(0));
}

// Builds the string from Size() rather than up to a terminator, so the comparison covers exactly
// the bytes the buffer claims to hold.
std::string BufferText(IDataBuffer* buffer) {
    return std::string(reinterpret_cast<const char*>(buffer->Data()), buffer->Size());
}

}  // namespace

class DescriptorFileTest : public TempDirTest {};

TEST_F(DescriptorFileTest, CreateFileObjectKinds) {
    auto file = NewFile();
    ASSERT_NE(file, nullptr);
    // A negative descriptor is how the object shows that it has no file.
    EXPECT_LT(file->Descriptor(), 0);
    EXPECT_EQ(file->LastError(), 0);
    EXPECT_EQ(CreateFileObject(1), nullptr);
}

TEST_F(DescriptorFileTest, CloseTwice) {
    WriteBytes("a.pre", "abc");
    auto file = NewFile();
    ASSERT_EQ(file->Open(PathOf("a.pre").c_str(), _O_BINARY, 0), 0);
    EXPECT_GE(file->Descriptor(), 0);
    EXPECT_EQ(file->Close(), 0);
    EXPECT_LT(file->Descriptor(), 0);
    // The second Close finds no file and returns kIoError, yet LastError keeps the 0 left by the
    // first one.
    EXPECT_EQ(file->Close(), kIoError);
    EXPECT_EQ(file->LastError(), 0) << "a refusal for lack of a file is not stored";
}

TEST_F(DescriptorFileTest, DestroyingAfterCloseClosesNothing) {
    WriteBytes("a.pre", "abc");
    auto first = NewFile();
    ASSERT_EQ(first->Open(PathOf("a.pre").c_str(), _O_BINARY, 0), 0);
    // Saved before Close, because Close turns the object's own value negative.
    const SHORT descriptor = first->Descriptor();
    ASSERT_EQ(first->Close(), 0);

    // The descriptor number is free again and goes to the next open.
    auto second = NewFile();
    ASSERT_EQ(second->Open(PathOf("a.pre").c_str(), _O_BINARY, 0), 0);
    // This guards the premise: if the second object got a different number, a stray close by the
    // first would go unnoticed and the test would prove nothing.
    ASSERT_EQ(second->Descriptor(), descriptor);
    // Both objects have now held the same number. A destructor that closed a remembered one would
    // take the file away from the second object, and the read below would fail.
    first.reset();
    char bytes[4] = {};
    EXPECT_EQ(second->Read(bytes, 3), 3) << "the first object closed the second one's file";
    EXPECT_STREQ(bytes, "abc");
}

TEST_F(DescriptorFileTest, OpenMissingFile) {
    auto file = NewFile();
    EXPECT_EQ(file->Open(PathOf("missing.pre").c_str(), _O_BINARY, 0), kOpenError);
    EXPECT_EQ(file->LastError(), kOpenError);
    EXPECT_LT(file->Descriptor(), 0);
    // _SH_DENYNO denies nothing to others, so the refusal comes from the missing file and not from
    // sharing.
    EXPECT_EQ(file->OpenShared(PathOf("missing.pre").c_str(), _O_BINARY, _SH_DENYNO, 0),
              kOpenError);

    // The object stays usable, and the next success clears the error.
    WriteBytes("a.pre", "x");
    EXPECT_EQ(file->Open(PathOf("a.pre").c_str(), _O_BINARY, 0), 0);
    EXPECT_EQ(file->LastError(), 0);
}

TEST_F(DescriptorFileTest, OperationsWithoutFile) {
    auto file = NewFile();
    char byte = 0;
    EXPECT_EQ(file->Read(&byte, 1), -1);
    EXPECT_EQ(file->Write("x", 1), -1);
    EXPECT_EQ(file->Tell(), -1);
    EXPECT_EQ(file->Seek(0, MJ_SEEK_SET), kIoError);
    EXPECT_EQ(file->Rewind(), kIoError);
    // Without a file the size is 0, the same value as for an empty file, so the size alone does
    // not tell the two apart.
    EXPECT_EQ(file->FileSize(), 0);
    // The pointer starts as a non-null dummy that is not dereferenced here. The null check after
    // the call thus proves that ReadToBuffer overwrites its output even when it fails.
    IDataBuffer* buffer = reinterpret_cast<IDataBuffer*>(&byte);
    EXPECT_EQ(file->ReadToBuffer(100, &buffer), E_FAIL);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(file->LastError(), 0);
}

TEST_F(DescriptorFileTest, ReadPositionsAndEnd) {
    WriteBytes("a.pre", "0123456789");
    auto file = NewFile();
    ASSERT_EQ(file->Open(PathOf("a.pre").c_str(), _O_BINARY, 0), 0);
    EXPECT_EQ(file->FileSize(), 10);

    char bytes[16] = {};
    // Starting at 3 and reading 4 bytes gives "3456" and leaves the position at 3 + 4 = 7.
    EXPECT_EQ(file->Seek(3, MJ_SEEK_SET), 0);
    EXPECT_EQ(file->Read(bytes, 4), 4);
    EXPECT_STREQ(bytes, "3456");
    EXPECT_EQ(file->Tell(), 7);

    // Ten bytes less two puts the position at 8.
    EXPECT_EQ(file->Seek(-2, MJ_SEEK_END), 0);
    EXPECT_EQ(file->Tell(), 8);
    // The upper half, 5, is dropped and MJ_SEEK_CUR remains, so the position goes from 8 to 9.
    EXPECT_EQ(file->Seek(1, 0x00050000 | MJ_SEEK_CUR), 0) << "only the low 16 bits are the origin";
    EXPECT_EQ(file->Tell(), 9);

    // Reading at the end returns 0 rather than -1 and stores no error; callers can tell the end
    // from a failure.
    EXPECT_EQ(file->Seek(0, MJ_SEEK_END), 0);
    EXPECT_EQ(file->Read(bytes, sizeof bytes), 0);
    EXPECT_EQ(file->LastError(), 0);

    EXPECT_EQ(file->Rewind(), 0);
    EXPECT_EQ(file->Tell(), 0);

    // A target before the start is refused and the position stays at 0, where Rewind left it.
    // LastError has to be checked before Tell, since a successful Tell resets it.
    EXPECT_EQ(file->Seek(-5, MJ_SEEK_SET), kIoError);
    EXPECT_EQ(file->LastError(), kIoError);
    EXPECT_EQ(file->Tell(), 0);
    EXPECT_EQ(file->LastError(), 0) << "a good tell clears the error";
}

TEST_F(DescriptorFileTest, WriteToReadOnlyDescriptorFails) {
    WriteBytes("a.pre", "abc");
    auto file = NewFile();
    ASSERT_EQ(file->Open(PathOf("a.pre").c_str(), _O_RDONLY, 0), 0);
    EXPECT_EQ(file->Write("x", 1), -1);
    EXPECT_EQ(file->LastError(), kIoError);
}

TEST_F(DescriptorFileTest, FailedWriteIsReported) {
    auto file = NewFile();
    ASSERT_EQ(file->Create(PathOf("a.pre").c_str(), _S_IREAD | _S_IWRITE, 0), 0);
    // A countdown of 1 lets one write through and makes the next fail: "ab" succeeds, "cd" does
    // not.
    MJTestSetWriteFailureCountdown(1);
    EXPECT_EQ(file->Write("ab", 2), 2);
    EXPECT_EQ(file->Write("cd", 2), -1);
    EXPECT_EQ(file->LastError(), kIoError);
    // The countdown is set outside the file object, so it has to be switched off by hand; -1 lets
    // writes succeed again.
    MJTestSetWriteFailureCountdown(-1);
    EXPECT_EQ(file->Write("ef", 2), 2);
    EXPECT_EQ(file->LastError(), 0);
}

TEST_F(DescriptorFileTest, CreateInMissingDirectoryFails) {
    auto file = NewFile();
    // Create makes the file but not the directory above it.
    EXPECT_EQ(file->Create(PathOf("missing/a.pre").c_str(), _S_IREAD | _S_IWRITE, 0), kOpenError);
    EXPECT_EQ(file->LastError(), kOpenError);
    EXPECT_LT(file->Descriptor(), 0);
}

TEST_F(DescriptorFileTest, ReadToBufferTakesTheSmallerOfSizeAndMaximum) {
    WriteBytes("ten.pre", "0123456789");
    // The request is the smaller of the maximum and the file size, and the position then limits
    // what arrives. For maximum 8 from 6, min(8, 10) asks for 8 bytes, but 4 remain, giving
    // "6789".
    struct {
        ULONG maximum;
        LONG start;
        std::string expected;
    } cases[] = {
        {100, 0, "0123456789"},
        {4, 0, "0123"},
        {10, 0, "0123456789"},
        {0, 0, ""},
        // The maximum is measured against the whole file, the read starts at the position.
        {100, 6, "6789"},
        {8, 6, "6789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "maximum " << c.maximum << " from " << c.start);
        auto file = NewFile();
        ASSERT_EQ(file->Open(PathOf("ten.pre").c_str(), _O_BINARY, 0), 0);
        ASSERT_EQ(file->Seek(c.start, MJ_SEEK_SET), 0);
        IDataBuffer* buffer = nullptr;
        ASSERT_EQ(file->ReadToBuffer(c.maximum, &buffer), 0);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(BufferText(buffer), c.expected);
        // Release comes last, after the text has been copied and compared, because a count of 0
        // means the buffer is gone.
        EXPECT_EQ(buffer->Release(), 0u) << "the caller holds the only reference";
    }
}

TEST_F(DescriptorFileTest, ReadToBufferReportsFailedRead) {
    WriteBytes("a.pre", "abc");
    auto file = NewFile();
    // The open itself succeeds, so the failure arises in the read and gives kIoError, unlike the
    // E_FAIL returned when no file is open.
    ASSERT_EQ(file->Open(PathOf("a.pre").c_str(), _O_WRONLY, 0), 0);
    IDataBuffer* buffer = nullptr;
    EXPECT_EQ(file->ReadToBuffer(100, &buffer), kIoError);
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(DescriptorFileTest, CreateTruncatesAndTranslatesLineFeeds) {
    WriteBytes("a.pre", "old contents that are longer");
    auto file = NewFile();
    ASSERT_EQ(file->Create(PathOf("a.pre").c_str(), _S_IREAD | _S_IWRITE, 0), 0);
    EXPECT_EQ(file->FileSize(), 0);
    // The count returned is that of the characters passed in, 3, although the file receives 4
    // bytes once the line feed becomes CR LF.
    EXPECT_EQ(file->Write("a\nb", 3), 3);
    EXPECT_EQ(file->Close(), 0);
    EXPECT_EQ(ReadBytes("a.pre"), "a\r\nb");
}

TEST_F(DescriptorFileTest, CreateWithReadOnlyMode) {
    const std::string path = PathOf("ro.pre");
    auto file = NewFile();
    ASSERT_EQ(file->Create(path.c_str(), kReadOnlyMode, 0), 0);
    EXPECT_EQ(file->Write("data", 4), 4) << "the new descriptor writes all the same";
    ASSERT_EQ(file->Close(), 0);

    // Once the creating descriptor is closed, the read-only state takes effect: opening for
    // writing and creating anew are both refused, while opening for reading works.
    EXPECT_EQ(file->Open(path.c_str(), _O_WRONLY | _O_BINARY, 0), kOpenError);
    EXPECT_EQ(file->Create(path.c_str(), kReadOnlyMode, 0), kOpenError);
    ASSERT_EQ(file->Open(path.c_str(), _O_RDONLY, 0), 0);
    char bytes[8] = {};
    EXPECT_EQ(file->Read(bytes, sizeof bytes), 4);
    EXPECT_STREQ(bytes, "data");

    // Clearing the attribute makes the refused open succeed, which shows that the attribute was
    // the cause.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(file->Open(path.c_str(), _O_WRONLY | _O_BINARY, 0), 0);
}

TEST_F(DescriptorFileTest, DeleteResults) {
    WriteBytes("a.pre", "abc");
    auto file = NewFile();
    ASSERT_EQ(file->Open(PathOf("a.pre").c_str(), _O_BINARY, 0), 0);
    EXPECT_EQ(file->Delete(PathOf("a.pre").c_str()), 0);
    EXPECT_LT(file->Descriptor(), 0) << "delete closes the open file";
    EXPECT_FALSE(std::filesystem::exists(PathOf("a.pre")));

    EXPECT_EQ(file->Delete(PathOf("a.pre").c_str()), kOpenError);
    EXPECT_EQ(file->LastError(), kOpenError);

    // The object still holds ro.pre open here. Delete must report the refusal and leave the file
    // on disk.
    ASSERT_EQ(file->Create(PathOf("ro.pre").c_str(), kReadOnlyMode, 0), 0);
    EXPECT_EQ(file->Delete(PathOf("ro.pre").c_str()), kAccessDenied);
    EXPECT_EQ(file->LastError(), kAccessDenied);
    EXPECT_TRUE(std::filesystem::exists(PathOf("ro.pre")));
}

TEST_F(DescriptorFileTest, TruncatingOpenRefusesFileHeldOpen) {
    WriteBytes("a.pre", "keep me");
    auto holder = NewFile();
    ASSERT_EQ(holder->Open(PathOf("a.pre").c_str(), _O_BINARY, 0), 0);

    auto file = NewFile();
    // Truncating would destroy data under the other holder, so the open is refused before the
    // contents change; the same call succeeds once the holder has closed.
    EXPECT_EQ(file->Open(PathOf("a.pre").c_str(), _O_WRONLY | _O_TRUNC, 0), kOpenError);
    EXPECT_EQ(file->LastError(), kOpenError);
    EXPECT_LT(file->Descriptor(), 0);
    EXPECT_EQ(ReadBytes("a.pre"), "keep me");

    ASSERT_EQ(holder->Close(), 0);
    EXPECT_EQ(file->Open(PathOf("a.pre").c_str(), _O_WRONLY | _O_TRUNC, 0), 0);
    EXPECT_EQ(file->FileSize(), 0);
}

TEST_F(DescriptorFileTest, OpenSharedDenyingOthers) {
    WriteBytes("a.pre", "abc");
    auto first = NewFile();
    ASSERT_EQ(first->OpenShared(PathOf("a.pre").c_str(), _O_RDONLY, _SH_DENYRW, 0), 0);
    auto second = NewFile();
    // Even a plain read is refused while the first object denies sharing, and it works after that
    // object closes.
    EXPECT_EQ(second->OpenShared(PathOf("a.pre").c_str(), _O_RDONLY, _SH_DENYRW, 0), kOpenError);
    ASSERT_EQ(first->Close(), 0);
    EXPECT_EQ(second->OpenShared(PathOf("a.pre").c_str(), _O_RDONLY, _SH_DENYRW, 0), 0);
}

TEST_F(DescriptorFileTest, TextFlagChoosesTranslation) {
    WriteBytes("a.pre", "a\r\nb");
    auto file = NewFile();
    char bytes[8] = {};
    // The last argument, 1, selects text mode here: CR LF is read as a single line feed, so 4
    // bytes on disk arrive as 3.
    ASSERT_EQ(file->Open(PathOf("a.pre").c_str(), _O_RDONLY, 1), 0);
    EXPECT_EQ(file->Read(bytes, sizeof bytes), 3);
    EXPECT_EQ(std::string(bytes, 3), "a\nb");

    // Cleared so that leftovers of the first read cannot satisfy the second comparison.
    std::memset(bytes, 0, sizeof bytes);
    // Opened again without a Close in between; the 4 raw bytes read next show that the new mode
    // has replaced the old one.
    ASSERT_EQ(file->Open(PathOf("a.pre").c_str(), _O_RDONLY, 0), 0);
    EXPECT_EQ(file->Read(bytes, sizeof bytes), 4);
    EXPECT_EQ(std::string(bytes, 4), "a\r\nb");
}

TEST_F(DescriptorFileTest, MakeTempFileName) {
    auto file = NewFile();
    char name[MAX_PATH] = {};
    // Success is nonzero here, the reverse of Open and Create. The call also creates the file, not
    // just its name.
    ASSERT_NE(file->MakeTempFileName("fav", name), 0);
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
    EXPECT_NE(std::filesystem::path(name).filename().string().find("fav"), std::string::npos)
        << name;
    // The call takes no directory, so the file may lie outside the fixture's one and is removed by
    // hand.
    std::filesystem::remove(name);
}
