/*
 * Compares a favorites store with a model that should hold the same records, and ends the process
 * once a comparison made here fails. ExpectSameRecords compares count, order and content of the
 * records, while ExpectSameLookups puts the same questions to both sides: by id, by folder, along
 * each walk and for duplicates. The store walks by list position and the model by record id, so
 * IdAt translates the first into the second before positions are compared. Texts in the messages
 * go through Quoted, so that bytes differing only in white space or encoding can be told apart.
 */
#include "StoreComparison.h"

#include <cstdio>
#include <cstdlib>

#include "favorites/PtrList.h"

namespace {

// Printable ASCII stays as it is; other bytes, the quote and the backslash become \xNN, so a tab
// reads \x09. The loop variable is unsigned because a negative char would widen to a negative int
// and print as FFFFFFC3 instead of C3.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Copies the texts out and leaves the list and its strings alone; the caller still has to free
// them.
std::vector<std::string> Names(PtrList& list) {
    std::vector<std::string> out;
    for (ListPosition pos = list.HeadPosition(); pos != nullptr;) {
        out.push_back(static_cast<SharedString*>(list.GetNext(pos))->Text());
    }
    return out;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        out += Quoted(name) + " ";
    }
    return out;
}

void ExpectSameFolderNames(const FavoritesStore& real, const model::Store& expected) {
    // The model's emptiness stands in for the store's here. ExpectSameRecords compares the two, so
    // running it first makes this guard hold for the store as well.
    if (expected.IsEmpty()) {
        return;  // asking would load the favorites
    }
    PtrList list;
    const_cast<FavoritesStore&>(real).GetFolderNames(&list);
    const std::vector<std::string> names = Names(list);
    // Safe for names only because Names has already copied each text.
    list.DeleteStrings();
    std::vector<std::string> expectedNames;
    const_cast<model::Store&>(expected).GetFolderNames(expectedNames);
    // Vectors are compared whole, so the order, the letter case and any repeated name must agree
    // too.
    if (names != expectedNames) {
        Differs("GetFolderNames", Joined(names), Joined(expectedNames));
    }
}

void ExpectSameFolder(const FavoritesStore& real, const model::Store& expected,
                      const std::string& folder) {
    Expect(real.FolderExists(folder.c_str()) == expected.FolderExists(folder),
           [&] { return "FolderExists " + Quoted(folder); });
    const char* spelling = real.ExistingSpelling(folder.c_str());
    const std::string* expectedSpelling = expected.ExistingSpelling(folder);
    // Null must meet null before the texts are compared; the second half dereferences
    // expectedSpelling only when both are set. The spelling is compared byte for byte, so "Jazz"
    // against "jazz" is a difference.
    if ((spelling == nullptr) != (expectedSpelling == nullptr) ||
        (spelling != nullptr && *expectedSpelling != spelling)) {
        Differs("ExistingSpelling " + Quoted(folder), spelling ? Quoted(spelling) : "null",
                expectedSpelling ? Quoted(*expectedSpelling) : "null");
    }
}

// Walks every record of folder (null: GetNextFavorite over every folder) from the head, the
// three ways the store offers.
void ExpectSameWalks(const FavoritesStore& real, const model::Store& expected,
                     const std::string* folder) {
    const char* text = folder == nullptr ? nullptr : folder->c_str();
    int step = 0;
    // Builds the description of one check. The inner lambda copies its values, so it carries the
    // step number as it was when the check was made.
    auto what = [&](const char* walk, int markers, const char* detail) {
        return [=] {
            return std::string(walk) + " " + (folder == nullptr ? "null" : Quoted(*folder)) +
                   " markers " + std::to_string(markers) + " step " + std::to_string(step) + detail;
        };
    };
    ListPosition pos = real.HeadPosition();
    model::Store::Position expectedPos = expected.HeadPosition();
    for (;; ++step) {
        SharedString title;
        Favorite* found = nullptr;
        const int got = real.GetNextFavorite(&pos, text, &title, &found);
        const model::Record* expectedFound = expected.GetNextFavorite(expectedPos, folder);
        Expect(got == (expectedFound != nullptr ? 1 : 0), what("GetNextFavorite", 0, ": result"));
        // The results already agree here, so the model has ended as well. The store must also have
        // left its position at null, not on some last record.
        if (got == 0) {
            Expect(pos == nullptr, what("GetNextFavorite", 0, ": position at the end"));
            break;
        }
        ExpectSameRecord(found, expectedFound, what("GetNextFavorite", 0, ""));
        Expect(title.Text() == expectedFound->title, what("GetNextFavorite", 0, ": title"));
        // Comparing the position after each step catches a walk that returns the right record but
        // would resume from the wrong place.
        Expect(IdAt(real, pos) == expectedPos, what("GetNextFavorite", 0, ": position"));
    }
    for (int markers = 0; markers < 2; ++markers) {
        pos = real.HeadPosition();
        expectedPos = expected.HeadPosition();
        for (step = 0;; ++step) {
            Favorite* found = real.FindInFolder(&pos, text, static_cast<IncludeMarkers>(markers));
            const model::Record* expectedFound =
                expected.FindInFolder(expectedPos, folder, markers);
            // Compared before the null test below, so the final step is checked too: both sides
            // must run out at the same step, with both positions at the end.
            ExpectSameRecord(found, expectedFound, what("FindInFolder", markers, ""));
            Expect(IdAt(real, pos) == expectedPos, what("FindInFolder", markers, ": position"));
            if (found == nullptr) {
                break;
            }
        }
    }
}

void ExpectSameDuplicates(const FavoritesStore& real, const model::Store& expected,
                          const model::Record& probe) {
    const Favorite favorite = FavoriteOf(probe);
    // Bit 0 is the url flag and bit 1 the image flag, so 0 to 3 covers each combination; flags 2,
    // for example, gives url 0 and image 1.
    for (int flags = 0; flags < 4; ++flags) {
        const int url = flags & 1;
        const int image = flags >> 1;
        Favorite* found = real.FindDuplicate(&favorite, static_cast<CompareUrl>(url),
                                             static_cast<CompareImage>(image));
        ExpectSameRecord(found, expected.FindDuplicate(probe, url, image), [&] {
            return "FindDuplicate url " + std::to_string(url) + " image " + std::to_string(image) +
                   " of " + Describe(probe);
        });
        // As an edit asks, passing over the record being edited.
        if (found != nullptr) {
            // found has just been matched with the model's answer, id included, so excluding it by
            // pointer in the store and by id in the model skips the same record.
            ExpectSameRecord(
                real.FindDuplicateExcept(&favorite, found, static_cast<CompareUrl>(url),
                                         static_cast<CompareImage>(image)),
                expected.FindDuplicate(probe, url, image, found->RecordId()), [&] {
                    return "FindDuplicateExcept url " + std::to_string(url) + " image " +
                           std::to_string(image) + " of " + Describe(probe);
                });
        }
    }
}

}  // namespace

// Does not return, so callers may rely on the compared values being equal afterwards.
void Differs(const std::string& what, const std::string& real, const std::string& expected) {
    std::fprintf(stderr, "store and model differ: %s\n  store: %s\n  model: %s\n", what.c_str(),
                 real.c_str(), expected.c_str());
    std::abort();
}

model::Record ModelRecordOf(const Favorite& f) {
    model::Record r;
    r.title = f.title.Text();
    r.folder = f.folder.Text();
    r.image = f.image.Text();
    r.url = f.url.Text();
    r.startAt = f.startAt.Text();
    r.deleteRequested = f.deleteRequested;
    r.dbcs = f.dbcs;
    r.clipNumber = f.clipNumber;
    r.id = f.RecordId();
    return r;
}

// The reverse of ModelRecordOf except for the id, which is not carried over: the result serves as
// a probe, not as a stored record.
Favorite FavoriteOf(const model::Record& r) {
    Favorite f;
    f.title = r.title.c_str();
    f.folder = r.folder.c_str();
    f.image = r.image.c_str();
    f.url = r.url.c_str();
    f.startAt = r.startAt.c_str();
    f.deleteRequested = r.deleteRequested;
    f.dbcs = r.dbcs;
    f.clipNumber = r.clipNumber;
    return f;
}

std::string Describe(const model::Record& r) {
    return "{id " + std::to_string(r.id) + " title " + Quoted(r.title) + " folder " +
           Quoted(r.folder) + " image " + Quoted(r.image) + " url " + Quoted(r.url) + " startAt " +
           Quoted(r.startAt) + " delete " + std::to_string(r.deleteRequested) + " dbcs " +
           std::to_string(r.dbcs) + " clip " + std::to_string(r.clipNumber) + "}";
}

// Two nulls are the same and one null is a difference. The id is compared along with the contents,
// so two records with identical texts are not taken for each other.
bool SameRecord(const Favorite* real, const model::Record* expected) {
    if (real == nullptr || expected == nullptr) {
        return real == nullptr && expected == nullptr;
    }
    return real->title.Text() == expected->title && real->folder.Text() == expected->folder &&
           real->image.Text() == expected->image && real->url.Text() == expected->url &&
           real->startAt.Text() == expected->startAt &&
           real->deleteRequested == expected->deleteRequested && real->dbcs == expected->dbcs &&
           real->clipNumber == expected->clipNumber && real->RecordId() == expected->id;
}

std::string Describe(const Favorite* record) {
    return record == nullptr ? "null" : Describe(ModelRecordOf(*record));
}

std::string Describe(const model::Record* record) {
    return record == nullptr ? "null" : Describe(*record);
}

void ExpectSameRecords(const FavoritesStore& real, const model::Store& expected,
                       const std::string& what) {
    const std::vector<model::Record>& records = expected.Records();
    // Comes before the walk because the loop below is driven by the model's size and takes that
    // many records from the store. The check after the loop finds a list that goes on longer.
    Expect(real.Count() == static_cast<int>(records.size()), [&] {
        return what + ": count " + std::to_string(real.Count()) + " against " +
               std::to_string(records.size());
    });
    Expect(real.IsEmpty() == records.empty(), [&] { return what + ": IsEmpty"; });
    ListPosition pos = real.HeadPosition();
    for (size_t i = 0; i < records.size(); ++i) {
        ExpectSameRecord(real.Next(&pos), &records[i],
                         [&] { return what + ": record " + std::to_string(i); });
    }
    Expect(pos == nullptr, [&] { return what + ": more records than the model"; });
}

void ExpectSameLookups(const FavoritesStore& real, const model::Store& expected,
                       const LookupProbes& probes) {
    for (ListPosition pos = real.HeadPosition(); pos != nullptr;) {
        const Favorite* f = real.Next(&pos);
        Expect(real.Contains(f), [] { return "Contains of a stored record"; });
        Expect(real.FindById(f->RecordId()) == f, [] { return "FindById of a stored record"; });
    }
    const Favorite outside;
    Expect(!real.Contains(&outside) && !real.Contains(nullptr),
           [] { return "Contains of a non-record"; });
    // Probes the latest ids and one past the last: a last id of 20 gives 4 to 21, and 3 gives 0 to
    // 4. Without the test against 16 the unsigned subtraction would wrap to a huge start and the
    // loop would check nothing. An id without a record must give null on both sides.
    const uint32_t last = expected.LastId();
    for (uint32_t id = last > 16 ? last - 16 : 0; id <= last + 1; ++id) {
        ExpectSameRecord(real.FindById(id), expected.FindById(id),
                         [&] { return "FindById " + std::to_string(id); });
    }
    ExpectSameFolderNames(real, expected);
    for (const std::string& folder : probes.folders) {
        ExpectSameFolder(real, expected, folder);
        ExpectSameWalks(real, expected, &folder);
    }
    ExpectSameWalks(real, expected, nullptr);
    for (const model::Record& probe : probes.favorites) {
        ExpectSameDuplicates(real, expected, probe);
    }
}

model::Store::Position IdAt(const FavoritesStore& real, ListPosition position) {
    if (position == nullptr) {
        return model::Store::kEnd;
    }
    // Next advances only the local copy of position, so the caller's walk is not disturbed.
    return real.Next(&position)->RecordId();
}
