// Differential fuzzing of the favorites store against its reference model (model/). The
// input is a sequence of operations with small arguments; each is applied to a real manager (its
// store, its files and, where one exists that needs no dialog, its IFavoritesManager slot) and to
// the model, and after every step the two must hold the same records in the same order, give the
// same answers to every lookup and walk, have told the host the same things and have left the
// same favorites file, which read back into a fresh store equals the model's reading of it.
//
// Two managers take part, as in the Organize dialog: the one the host holds and a working copy,
// which take each other's records with TakeStateFrom.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "StoreComparison.h"
#include "entry/ComponentFactory.h"
#include "fakes/FakeHost.h"
#include "fakes/TestHostEnvironment.h"
#include "manager/FavoritesManager.h"
#include "mjgui/Event.h"
#include "mjgui/Router.h"
#include "model/ModelManager.h"
#include "model/ModelPreset.h"
#include "store/PresetReader.h"

namespace {

// Operations per input and records per store stay small, so that every step can be checked in
// full and an input never runs for long.
constexpr int kMaxSteps = 120;
constexpr int kMaxRecords = 40;

constexpr char kDirectoryPrefix[] = "favorites-model-";

// Where the favorites directories of the runs live: $MJ_FUZZ_SCRATCH when a script gives one
// (and removes it when the run ends), else in memory where the system offers it, since every
// save flushes its file to the disk.
std::filesystem::path DirectoryBase() {
    if (const char* scratch = std::getenv("MJ_FUZZ_SCRATCH"); scratch != nullptr && *scratch) {
        return scratch;
    }
    return std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
}

// The directories of runs that ended inside an input (a finding, a timeout, a worker stopped),
// removed: the directory of a process that is gone.
void RemoveDirectoriesOfEndedRuns() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(DirectoryBase(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kDirectoryPrefix, 0) != 0) {
            continue;
        }
        const std::string number = name.substr(sizeof kDirectoryPrefix - 1);
        char* end = nullptr;
        const long pid = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end != '\0' || pid <= 0) {
            continue;
        }
        if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

// The favorites directory of this process. It exists only while an input runs: libFuzzer ends
// its workers without running exit handlers, so a directory kept for the whole run would stay
// behind.
const std::filesystem::path& Directory() {
    static const std::filesystem::path directory = [] {
        RemoveDirectoriesOfEndedRuns();
        return DirectoryBase() / (kDirectoryPrefix + std::to_string(getpid()));
    }();
    return directory;
}

std::string FavoritesFile() {
    return (Directory() / "Favorites.pre").string();
}

std::string ExportFile() {
    return (Directory() / "Export.fvx").string();
}

std::string ImportFile() {
    return (Directory() / "Import.fvx").string();
}

std::string UpdateFile() {
    return (Directory() / "~Update.fvx").string();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::optional<std::string> FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Shown(const std::optional<std::string>& text) {
    return text ? "[" + *text + "]" : "no file";
}

// Writes a change notification of the manager it observes into the host's call log, so that
// notifications and current-folder writes come out in one order.
class ChangeRecorder : public CMJRouter {
public:
    ChangeRecorder(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    BOOL OnEvent(CMJEvent& event) override {
        if (event.GetCode() == EVENT_FAVORITES_CHANGED) {
            log_.Record(name_, "Changed");
        }
        return FALSE;
    }

private:
    CallLog& log_;
    std::string name_;
};

// One manager on each side, with the walk cursor an input may keep across steps.
struct Side {
    FavoritesManager* real;
    model::Manager* expected;
    std::string name;
    bool cursorValid = false;
    ListPosition cursor = nullptr;
    model::Store::Position expectedCursor = model::Store::kEnd;

    FavoritesStore& Store() { return real->Store(); }
    model::Store& ExpectedStore() { return expected->GetStore(); }
    IFavoritesManager* Slots() { return static_cast<IFavoritesManager*>(real); }
};

// A stored record chosen by the input, on both sides.
struct Picked {
    Favorite* real;
    uint32_t id;
};

class Harness {
public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void Run(FuzzInput& in);

private:
    void Step(FuzzInput& in);
    void Check(Side& side, int step);
    void CheckFile();
    void ExpectSameEvents(const std::string& what);

    std::optional<Picked> Pick(Side& side, FuzzInput& in);
    model::Record NewFavorite(FuzzInput& in);
    std::string FolderName(Side& side, FuzzInput& in);
    std::string GeneratedFile(FuzzInput& in);

    void Add(Side& side, FuzzInput& in, bool isFolderMarker);
    void AddThroughSlot(Side& side, FuzzInput& in);
    void RemoveRecord(Side& side, FuzzInput& in);
    void DeleteThroughSlot(Side& side, FuzzInput& in);
    void ChangeInPlace(Side& side, FuzzInput& in);
    void RenameFolder(Side& side, FuzzInput& in);
    void DeleteFolderRecords(Side& side, FuzzInput& in);
    void Merge(Side& side, FuzzInput& in);
    void NewFolder(Side& side, FuzzInput& in);
    void Import(Side& side, FuzzInput& in);
    void ImportUpdate(Side& side, FuzzInput& in);
    // A generated file, now and then spoilt: not a preset file, or ending inside a tag.
    std::string FileToImport(FuzzInput& in);
    void ReadText(Side& side, FuzzInput& in);
    void Export(Side& side, FuzzInput& in);
    void FolderNamesThroughSlot(Side& side, FuzzInput& in);
    void WalkCursor(Side& side, FuzzInput& in);
    void CheckDuplicateOf(Side& side, FuzzInput& in);

    TestHostEnvironment environment_;
    FakeHost host_;
    model::World world_;
    model::Manager expectedMain_{world_, "main"};
    model::Manager expectedCopy_{world_, "copy"};
    IFavoritesManager* mainSlots_ = nullptr;
    std::unique_ptr<FavoritesManager> copy_;
    ChangeRecorder mainRecorder_{host_.log, "main"};
    ChangeRecorder copyRecorder_{host_.log, "copy"};
    Side main_{};
    Side copySide_{};
    Side* target_ = nullptr;
    struct FileIdentity {
        bool exists = false;
        ino_t inode = 0;
        off_t size = 0;
        long nanoseconds = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    FileIdentity checkedIdentity_;
    std::optional<std::string> checkedModelFile_;
    std::vector<model::Record> probes_;  // favorites the current step used
};

Harness::Harness() {
    for (const std::string& path : {FavoritesFile(), ExportFile(), ImportFile(), UpdateFile()}) {
        std::filesystem::remove(path);
    }
    host_.preferences.values[PREF_FAVORITES_FILE] = (Directory() / "player.ini").string();

    mainSlots_ = static_cast<IFavoritesManager*>(NewFavoritesManager());
    mainSlots_->AddRef();
    mainSlots_->SetHostContext(&host_.context);
    mainSlots_->SetDirectory(Directory().string().c_str());
    FavoritesManager* mainManager = static_cast<FavoritesManager*>(mainSlots_);
    copy_ = std::make_unique<FavoritesManager>(true);
    copy_->TakeStateFrom(*mainManager);  // the working copy's host context and directory
    mainManager->Router().AddObserver(&mainRecorder_, MJ_ALL_EVENTS);
    copy_->Router().AddObserver(&copyRecorder_, MJ_ALL_EVENTS);

    main_ = Side{mainManager, &expectedMain_, "main"};
    copySide_ = Side{copy_.get(), &expectedCopy_, "copy"};
    target_ = &main_;
    host_.log.Clear();
}

Harness::~Harness() {
    main_.real->Router().RemoveObserver(&mainRecorder_);
    copy_->Router().RemoveObserver(&copyRecorder_);
    copy_.reset();
    mainSlots_->ReleaseHostContext();
    mainSlots_->Release();
}

void Harness::Run(FuzzInput& in) {
    for (int step = 0; step < kMaxSteps && !in.AtEnd(); ++step) {
        host_.log.Clear();
        world_.events.clear();
        probes_.clear();
        Step(in);
        ExpectSameEvents("events of step " + std::to_string(step));
        Check(main_, step);
        Check(copySide_, step);
        CheckFile();
    }
}

void Harness::Step(FuzzInput& in) {
    Side& side = *target_;
    const bool full = side.Store().Count() >= kMaxRecords;
    switch (in.Below(25)) {
        case 0:
            if (!full) {
                Add(side, in, false);
            }
            break;
        case 1:
            if (!full) {
                AddThroughSlot(side, in);
            }
            break;
        case 2:
            RemoveRecord(side, in);
            break;
        case 3:
            DeleteThroughSlot(side, in);
            break;
        case 4:
            if (auto picked = Pick(side, in)) {
                side.Store().Delete(picked->real);
                side.ExpectedStore().Delete(picked->id);
            }
            break;
        case 5:
            ChangeInPlace(side, in);
            break;
        case 6:
            RenameFolder(side, in);
            break;
        case 7:
            if (!full) {
                Add(side, in, true);
            }
            break;
        case 8:
            if (!full) {
                Merge(side, in);
            }
            break;
        case 9:
            Expect(side.Slots()->Save() == side.expected->Save(),
                   [&] { return side.name + " Save"; });
            break;
        case 10:
            Expect(side.Slots()->Load() == side.expected->Load(),
                   [&] { return side.name + " Load"; });
            break;
        case 11:
            side.Store().RemoveAll();
            side.ExpectedStore().RemoveAll();
            break;
        case 12:
            if (!full) {
                side.Slots()->LoadAllPresetFiles();
                side.expected->LoadAllPresetFiles();
            }
            break;
        case 13:
            FolderNamesThroughSlot(side, in);
            break;
        case 14:
        case 15:
            WalkCursor(side, in);
            break;
        case 16:
            if (in.Flag()) {
                copy_->TakeStateFrom(*main_.real);
                expectedCopy_.TakeStateFrom(expectedMain_);
            } else {
                main_.real->TakeStateFrom(*copy_);
                expectedMain_.TakeStateFrom(expectedCopy_);
            }
            break;
        case 17:
            target_ = target_ == &main_ ? &copySide_ : &main_;
            break;
        case 18:
            if (!full) {
                ReadText(side, in);
            }
            break;
        case 19:
            Export(side, in);
            break;
        case 20:
            DeleteFolderRecords(side, in);
            break;
        case 21:
            CheckDuplicateOf(side, in);
            break;
        case 22:
            NewFolder(side, in);
            break;
        case 23:
            if (!full) {
                Import(side, in);
            }
            break;
        case 24:
            if (!full) {
                ImportUpdate(side, in);
            }
            break;
    }
}

// ---- Choosing arguments

std::optional<Picked> Harness::Pick(Side& side, FuzzInput& in) {
    const std::vector<model::Record>& records = side.ExpectedStore().Records();
    if (records.empty()) {
        return std::nullopt;
    }
    const size_t index = in.Below(records.size());
    ListPosition pos = side.Store().HeadPosition();
    for (size_t i = 0; i < index && pos != nullptr; ++i) {
        side.Store().Next(&pos);
    }
    Expect(pos != nullptr, [&] { return "the store holds fewer records than the model"; });
    return Picked{side.Store().Next(&pos), records[index].id};
}

model::Record Harness::NewFavorite(FuzzInput& in) {
    model::Record f;
    f.title = in.Title();
    f.folder = in.Folder();
    f.url = in.Url();
    const uint8_t extras = in.Byte();
    if (extras & 1) {
        f.image = in.Image();
    }
    if (extras & 2) {
        f.startAt = in.StartAt();
    }
    if (extras & 4) {
        static const uint16_t kClips[] = {0, 1, 2, 65535};
        f.clipNumber = kClips[in.Below(4)];
    }
    f.dbcs = (extras >> 3) & 1;
    f.deleteRequested = (extras >> 4) & 1;
    return f;
}

// A folder name of the pool or of a stored record, in the letter case the input asks for.
std::string Harness::FolderName(Side& side, FuzzInput& in) {
    const uint8_t choice = in.Byte();
    std::string name;
    const auto& records = side.ExpectedStore().Records();
    if ((choice & 3) == 0 && !records.empty()) {
        name = records[in.Below(records.size())].folder;
    } else {
        name = in.Folder();
    }
    if (choice & 4) {
        for (char& c : name) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
    return name;
}

// ---- Operations

void Harness::Add(Side& side, FuzzInput& in, bool isFolderMarker) {
    model::Record expected = NewFavorite(in);
    if (isFolderMarker) {
        expected.title.clear();
        expected.url.clear();
        expected.image.clear();
    }
    Favorite real = FavoriteOf(expected);
    const uint8_t flags = in.Byte();
    const int silent = flags & 1;
    const int dryRun = (flags >> 1) & 1;
    // Add tells a folder marker apart by its flag alone, so either may come with any favorite.
    const int markerFlag = isFolderMarker ? 1 : (flags >> 2) & 1;
    const int got = side.Store().Add(&real, static_cast<FolderMarker>(markerFlag),
                                     static_cast<Silent>(silent), static_cast<DryRun>(dryRun));
    const int want = side.ExpectedStore().Add(expected, markerFlag, silent, dryRun);
    Expect(got == want, [&] { return side.name + " Add result of " + Describe(expected); });
    expected.id = 0;
    ExpectSameRecord(&real, &expected, [&] { return side.name + " Add's argument afterwards"; });
    probes_.push_back(expected);
}

void Harness::AddThroughSlot(Side& side, FuzzInput& in) {
    const std::string title = in.Title();
    const std::string folder = in.Folder();
    const std::string url = in.Url();
    const int got = side.Slots()->AddFavorite(title.c_str(), folder.c_str(), url.c_str());
    Expect(got == side.expected->AddFavorite(title, folder, url),
           [&] { return side.name + " AddFavorite"; });
}

void Harness::RemoveRecord(Side& side, FuzzInput& in) {
    const int silent = in.Flag();
    if (auto picked = Pick(side, in)) {
        Expect(side.Store().Remove(picked->real, static_cast<Silent>(silent)) ==
                   side.ExpectedStore().Remove(picked->id, silent),
               [&] { return side.name + " Remove"; });
    } else {
        Favorite outside;
        Expect(side.Store().Remove(&outside, static_cast<Silent>(silent)) == 0,
               [&] { return side.name + " Remove of a non-record"; });
    }
}

void Harness::DeleteThroughSlot(Side& side, FuzzInput& in) {
    if (auto picked = Pick(side, in); picked && in.Flag()) {
        Expect(side.Slots()->IsFavorite(picked->real) == 1,
               [&] { return side.name + " IsFavorite"; });
        Expect(
            side.Slots()->DeleteFavorite(picked->real) == side.expected->DeleteFavorite(picked->id),
            [&] { return side.name + " DeleteFavorite"; });
        return;
    }
    Favorite outside = FavoriteOf(NewFavorite(in));
    Expect(side.Slots()->IsFavorite(&outside) == 0,
           [&] { return side.name + " IsFavorite of a non-record"; });
    Expect(side.Slots()->DeleteFavorite(&outside) == 0,
           [&] { return side.name + " DeleteFavorite of a copy"; });
}

// Title, folder or icon changed on a stored record, or the whole record assigned, as the
// commands that edit records in place do.
void Harness::ChangeInPlace(Side& side, FuzzInput& in) {
    auto picked = Pick(side, in);
    if (!picked) {
        return;
    }
    switch (in.Below(4)) {
        case 0: {
            const std::string title = in.Title();
            picked->real->SetTitle(title.c_str());
            side.ExpectedStore().SetTitle(picked->id, title);
            break;
        }
        case 1: {
            const std::string folder = in.Folder();
            picked->real->SetFolder(folder.c_str());
            side.ExpectedStore().SetFolder(picked->id, folder);
            break;
        }
        case 2: {
            const std::string image = in.Image();
            picked->real->SetImage(image.c_str());
            side.ExpectedStore().SetImage(picked->id, image);
            break;
        }
        default: {
            const model::Record other = NewFavorite(in);
            *picked->real = FavoriteOf(other);
            side.ExpectedStore().Assign(picked->id, other);
            probes_.push_back(other);
            break;
        }
    }
}

// Every record of a folder, markers included, given a new folder name through SetFolder, as the
// rename command does once the name is accepted.
void Harness::RenameFolder(Side& side, FuzzInput& in) {
    const std::string from = FolderName(side, in);
    const std::string to = in.Folder();
    ListPosition pos = side.Store().HeadPosition();
    while (Favorite* f = side.Store().FindInFolder(&pos, from.c_str(), kIncludeMarkers)) {
        f->SetFolder(to.c_str());
    }
    model::Store& expected = side.ExpectedStore();
    model::Store::Position expectedPos = expected.HeadPosition();
    while (const model::Record* r = expected.FindInFolder(expectedPos, &from, kIncludeMarkers)) {
        expected.SetFolder(r->id, to);
    }
}

// Every record of a folder taken out without notifying, as the delete-folder command does once
// the user has agreed.
void Harness::DeleteFolderRecords(Side& side, FuzzInput& in) {
    const std::string folder = FolderName(side, in);
    ListPosition pos = side.Store().HeadPosition();
    while (Favorite* f = side.Store().FindInFolder(&pos, folder.c_str(), kIncludeMarkers)) {
        side.Store().Delete(f);
    }
    model::Store& expected = side.ExpectedStore();
    model::Store::Position expectedPos = expected.HeadPosition();
    while (const model::Record* r = expected.FindInFolder(expectedPos, &folder, kIncludeMarkers)) {
        expected.Delete(r->id);
    }
}

// A preset text of a few blocks written the ways other programs may write them: fields left out,
// hex lines, delete requests, tag names in any letter case.
std::string Harness::GeneratedFile(FuzzInput& in) {
    auto escaped = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            out += c == '"' ? std::string("&quot;") : std::string(1, c);
        }
        return out;
    };
    auto hex = [](const std::string& text) {
        static const char kDigits[] = "0123456789abcdef";
        std::string out;
        for (unsigned char c : text) {
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        }
        return out;
    };
    std::string text = "<Presets>\r\n";
    for (size_t n = 1 + in.Below(6); n > 0 && !in.AtEnd(); --n) {
        const model::Record f = NewFavorite(in);
        const uint8_t shape = in.Byte();
        text += (shape & 0x80) ? " <preset>\r\n" : " <Preset>\r\n";
        if (!(shape & 1)) {
            text += f.dbcs ? "  <Var DBCSTitleInHex=\"" + hex(f.title) + "\"/>\r\n"
                           : "  <Var Title=\"" + escaped(f.title) + "\"/>\r\n";
        }
        if (!(shape & 2)) {
            text += f.dbcs ? "  <Var DBCSCategoryInHex=\"" + hex(f.folder) + "\"/>\r\n"
                           : "  <VAR category=\"" + escaped(f.folder) + "\"/>\r\n";
        }
        if (!(shape & 4)) {
            text += "  <Var URL=\"" + escaped(f.url) + "\"/>\r\n";
        }
        text += "  <Var Image='" + f.image + "'/>\r\n";
        if (!f.startAt.empty()) {
            text += "  <Var StartAt=\"" + escaped(f.startAt) + "\"/>\r\n";
        }
        if (f.deleteRequested) {
            text +=
                (shape & 8) ? "  <Var Action=\"delete\"/>\r\n" : "  <Var Action=\"Delete\"/>\r\n";
        }
        if (!(shape & 16)) {
            text += "  <Var ClipNum=\"" + std::to_string(f.clipNumber) + "\"/>\r\n";
        }
        text += " </Preset>\r\n";
    }
    return text + "</Presets>\r\n";
}

// An import as the import command runs it: the file read into a store of its own with its delete
// requests, counted, then merged.
void Harness::Merge(Side& side, FuzzInput& in) {
    std::string text = GeneratedFile(in);
    const int applyDeleteRequests = in.Flag();
    const DeleteRequests deleteRequests =
        applyDeleteRequests ? kHonorDeleteRequests : kIgnoreDeleteRequests;
    FavoritesStore source;
    model::Store expectedSource;
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    Expect(ParsePresetText(source, buffer.data(), kHonorDeleteRequests) ==
               model::ReadPresetText(expectedSource, text, true),
           [&] { return "reading the file to merge"; });
    ExpectSameRecords(source, expectedSource, "the file to merge, read");
    const int counted = side.real->Files().Merge(source, kCountOnly, deleteRequests).added;
    Expect(counted == side.expected->Merge(expectedSource, kCountOnly, applyDeleteRequests),
           [&] { return side.name + " Merge, counting"; });
    ExpectSameRecords(side.Store(), side.ExpectedStore(), side.name + " after counting a merge");
    const int merged = side.real->Files().Merge(source, kMergeIn, deleteRequests).added;
    Expect(merged == side.expected->Merge(expectedSource, kMergeIn, applyDeleteRequests),
           [&] { return side.name + " Merge"; });
    for (const model::Record& r : expectedSource.Records()) {
        probes_.push_back(r);
    }
}

// A folder made by name through the slot, which needs no dialog then.
void Harness::NewFolder(Side& side, FuzzInput& in) {
    const std::string name = in.Folder();
    const HRESULT got = side.Slots()->NewFolder(nullptr, name.c_str());
    const bool made = side.expected->NewFolder(name);
    Expect(got == (made ? S_OK : E_FAIL), [&] { return side.name + " NewFolder"; });
}

std::string Harness::FileToImport(FuzzInput& in) {
    std::string text = GeneratedFile(in);
    const uint8_t spoil = in.Byte();
    if (spoil % 8 == 1) {
        text = "x" + text;
    } else if (spoil % 8 == 2) {
        text.resize(text.size() / 2);
    }
    return text;
}

// An import of a file through the slot, without questions (no window is given).
void Harness::Import(Side& side, FuzzInput& in) {
    const std::string text = FileToImport(in);
    const bool updateMode = in.Flag();
    WriteFile(ImportFile(), text);
    const HRESULT got = side.Slots()->ImportFavorites(nullptr, ImportFile().c_str(), updateMode);
    const bool imported = side.expected->ImportFavorites(text, updateMode);
    Expect(got == (imported ? S_OK : E_FAIL), [&] { return side.name + " ImportFavorites"; });
}

// The host's update file, or none, merged through the slot.
void Harness::ImportUpdate(Side& side, FuzzInput& in) {
    if (in.Flag()) {
        world_.updateFile = FileToImport(in);
        WriteFile(UpdateFile(), *world_.updateFile);
    } else {
        world_.updateFile.reset();
        std::filesystem::remove(UpdateFile());
    }
    const HRESULT got = side.Slots()->ImportUpdate();
    const int expected = side.expected->ImportUpdate();
    Expect(got == (expected < 0 ? E_FAIL : expected), [&] {
        return side.name + " ImportUpdate gave " + std::to_string(got) + " against " +
               std::to_string(expected);
    });
    Expect(FileText(UpdateFile()) == world_.updateFile,
           [&] { return side.name + " ImportUpdate: the update file kept or removed"; });
}

// Raw bytes from the input read as preset text into the store.
void Harness::ReadText(Side& side, FuzzInput& in) {
    const int acceptDeleteRequests = in.Flag();
    const std::string text = in.Bytes(in.Byte() * 2u);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    Expect(ParsePresetText(side.Store(), buffer.data(),
                           static_cast<DeleteRequests>(acceptDeleteRequests)) ==
               model::ReadPresetText(side.ExpectedStore(), text, acceptDeleteRequests),
           [&] { return side.name + " ParsePresetText"; });
}

// A folder (or everything) written to an export file.
void Harness::Export(Side& side, FuzzInput& in) {
    const bool whole = in.Flag();
    const std::string folder = FolderName(side, in);
    const int got =
        side.real->Files().WritePresetFile(ExportFile().c_str(), whole ? nullptr : folder.c_str());
    Expect(got == 1, [&] { return side.name + " WritePresetFile of the export file"; });
    const std::optional<std::string> written = FileText(ExportFile());
    const std::optional<std::string> expected =
        side.expected->PresetFileText(whole ? nullptr : &folder);
    if (written != expected) {
        Differs(side.name + " export of folder " + (whole ? "(all)" : folder), Shown(written),
                Shown(expected));
    }
}

void Harness::FolderNamesThroughSlot(Side& side, FuzzInput& in) {
    PtrList names;
    std::vector<std::string> expected;
    for (size_t n = in.Below(4); n > 0; --n) {
        const std::string name = in.Folder();
        names.AddString(name.c_str());
        expected.push_back(name);
    }
    Expect(side.Slots()->GetFolderNames(&names) == S_OK,
           [&] { return side.name + " GetFolderNames result"; });
    side.ExpectedStore().GetFolderNames(expected);
    std::vector<std::string> got;
    for (ListPosition pos = names.HeadPosition(); pos != nullptr;) {
        got.push_back(static_cast<SharedString*>(names.GetNext(pos))->Text());
    }
    names.DeleteStrings();
    Expect(got == expected, [&] { return side.name + " GetFolderNames into a filled list"; });
}

// One step of a walk that lives across other operations: restarted from the first position, or
// moved on by folder with GetNextFavorite (the slot) or FindInFolder.
void Harness::WalkCursor(Side& side, FuzzInput& in) {
    const uint8_t how = in.Byte();
    if (!side.cursorValid || (how & 3) == 0) {
        side.cursor = side.Slots()->GetFirstPosition();
        side.expectedCursor = side.ExpectedStore().GetFirstPosition();
        side.cursorValid = true;
        return;
    }
    const std::string folder = FolderName(side, in);
    const bool anyFolder = (how & 4) != 0;
    Favorite* found = nullptr;
    const model::Record* expectedFound = nullptr;
    if ((how & 3) == 1) {
        SharedString title;
        const int got = side.Slots()->GetNextFavorite(
            &side.cursor, anyFolder ? nullptr : folder.c_str(), &title, &found);
        expectedFound = side.ExpectedStore().GetNextFavorite(side.expectedCursor,
                                                             anyFolder ? nullptr : &folder);
        Expect(got == (expectedFound != nullptr ? 1 : 0),
               [&] { return side.name + " GetNextFavorite result"; });
        if (!got) {
            found = nullptr;
        }
    } else {
        const int markers = (how >> 3) & 1;
        found = side.Store().FindInFolder(&side.cursor, folder.c_str(),
                                          static_cast<IncludeMarkers>(markers));
        expectedFound = side.ExpectedStore().FindInFolder(side.expectedCursor, &folder, markers);
    }
    ExpectSameRecord(found, expectedFound, [&] { return side.name + " walk step"; });
}

void Harness::CheckDuplicateOf(Side& side, FuzzInput& in) {
    probes_.push_back(NewFavorite(in));
    if (auto picked = Pick(side, in)) {
        model::Record variant = ModelRecordOf(*picked->real);
        variant.startAt = in.StartAt();
        variant.clipNumber = static_cast<uint16_t>(in.Below(3));
        probes_.push_back(variant);
    }
}

// ---- Checks

void Harness::ExpectSameEvents(const std::string& what) {
    std::vector<std::string> got;
    for (const HostCall& call : host_.log.Calls()) {
        if (call.method == "WritePreference" && !call.args.empty() &&
            call.args[0] == std::to_string(PREF_CURRENT_FOLDER)) {
            got.push_back("folder " + call.args[1]);
        } else if (call.method == "Changed") {
            got.push_back("changed " + call.object);
        }
    }
    if (got != world_.events) {
        std::string real;
        std::string expected;
        for (const std::string& e : got) {
            real += "[" + e + "] ";
        }
        for (const std::string& e : world_.events) {
            expected += "[" + e + "] ";
        }
        Differs(what, real, expected);
    }
}

void Harness::Check(Side& side, int step) {
    const std::string what = side.name + " after step " + std::to_string(step);
    ExpectSameRecords(side.Store(), side.ExpectedStore(), what);

    // A cursor whose record is gone is not used again (its position is no longer valid).
    if (side.cursorValid && side.expectedCursor != model::Store::kEnd &&
        side.ExpectedStore().FindById(side.expectedCursor) == nullptr) {
        side.cursorValid = false;
    }
    if (side.cursorValid) {
        Expect(IdAt(side.Store(), side.cursor) == side.expectedCursor,
               [&] { return what + ": the walk cursor"; });
    }

    LookupProbes probes;
    const auto& records = side.ExpectedStore().Records();
    probes.folders.push_back(FuzzInput::PoolFolder(static_cast<size_t>(step)));
    probes.folders.push_back("");
    if (!records.empty()) {
        const model::Record& some = records[static_cast<size_t>(step) % records.size()];
        probes.folders.push_back(some.folder);
        std::string upper = some.folder;
        for (char& c : upper) {
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        probes.folders.push_back(upper);
        probes.favorites.push_back(some);
        probes.favorites.push_back(records[(static_cast<size_t>(step) * 7 + 3) % records.size()]);
    }
    for (const model::Record& probe : probes_) {
        probes.favorites.push_back(probe);
        probes.folders.push_back(probe.folder);
    }
    ExpectSameLookups(side.Store(), side.ExpectedStore(), probes);
}

// The favorites file holds what the model wrote; after every change it reads back into a fresh
// store as the model reads its text. A save always puts a new file in place (or removes it), so
// a file of the same identity, size and time is the one already checked.
void Harness::CheckFile() {
    struct stat status {};
    const bool exists = stat(FavoritesFile().c_str(), &status) == 0;
    const FileIdentity identity{exists, exists ? status.st_ino : 0, exists ? status.st_size : 0,
                                exists ? status.st_mtim.tv_nsec : 0};
    if (identity == checkedIdentity_ && world_.favoritesFile == checkedModelFile_) {
        return;
    }
    checkedIdentity_ = identity;
    checkedModelFile_ = world_.favoritesFile;
    const std::optional<std::string> written = FileText(FavoritesFile());
    if (written != world_.favoritesFile) {
        Differs("the favorites file", Shown(written), Shown(world_.favoritesFile));
    }
    FavoritesStore reread;
    model::Store expected;
    const int got = ReadPresetFile(reread, FavoritesFile().c_str(), kIgnoreDeleteRequests);
    const int want = written ? model::ReadPresetText(expected, *written, false) : 0;
    Expect(got == want, [] { return "reading the favorites file back"; });
    ExpectSameRecords(reread, expected, "the favorites file read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::create_directories(Directory());
    {
        FuzzInput in(data, size);
        Harness harness;
        harness.Run(in);
    }
    std::error_code error;
    std::filesystem::remove_all(Directory(), error);
    return 0;
}
