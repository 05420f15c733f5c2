/*
 * Converts playlist entries to favorites and back, and adds new favorites through the manager's
 * operations. On the way in, each text is cleaned of control characters, brought to the ANSI code
 * page and held to its byte limit; ImportIntoManager then bundles neighbours of one folder and
 * passes them on as pointers into the caller's strings. On the way out, URLs are resolved against
 * the favorites directory and start texts become milliseconds. If the ANSI code page is UTF-8, the
 * import path works on the bytes directly and skips the round trip through QString.
 */
#include "cli/PlaylistFavorites.h"

#include <algorithm>

#include "engine/MediaSource.h"
#include "favorites/FavoritesOperations.h"
#include "favorites/InterfacePtr.h"
#include "mjgui/HostBridge.h"
#include "mjgui/MessageBox.h"
#include "mjplatform/windows.h"
#include "playlists/EntryText.h"

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Control characters would end a line of the favorites file; they become spaces.
QString Printable(const std::string& text) {
    QString printable = FromUtf8(text);
    for (QChar& c : printable) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            c = QLatin1Char(' ');
        }
    }
    // Folding comes after the replacement, so a line break of two characters leaves one space:
    // "A\r\nB" becomes "A B".
    return printable.simplified();
}

// Milliseconds of a start-position text that plays from its place ("p01:15.5"); -1 for none,
// for "d" (recorded, played from the beginning) and "l" (live).
long long StartMs(const QString& start) {
    if (start.size() < 2 || start.at(0).toLower() != QLatin1Char('p')) {
        return -1;
    }
    QString position = start.mid(1);
    // The tenths may follow a point or a comma, since favorites are written with the locale's
    // separator; the last of either is taken.
    const int cut =
        std::max(position.lastIndexOf(QLatin1Char('.')), position.lastIndexOf(QLatin1Char(',')));
    long long tenth = 0;
    if (cut >= 0) {
        tenth = position.mid(cut + 1).toLongLong();
        position.truncate(cut);
    }
    long long seconds = 0;
    for (const QString& part : position.split(QLatin1Char(':'))) {
        bool ok = false;
        const long long value = part.toLongLong(&ok);
        // One empty, negative or non-numeric part voids the whole position, so the entry plays
        // from the beginning.
        if (!ok || value < 0) {
            return -1;
        }
        // For "p01:15.5" the tenth is 5 and the parts are "01" and "15": seconds goes from 0 to 1,
        // then to 1 * 60 + 15 = 75, and the result is 75 * 1000 + 5 * 100 = 75500.
        seconds = seconds * 60 + value;
    }
    return seconds * 1000 + tenth * 100;
}

// With the UTF-8 code page, the entries' texts are the favorites' bytes already: control
// characters become spaces, white space is folded, and a cut steps back to a character's start.
bool AnsiIsUtf8() {
    return GetACP() == 65001;
}

std::string PrintableUtf8(const std::string& text) {
    // The cast is needed where char is signed: bytes from 0x80 up would be negative and pass for
    // control characters. In UTF-8 such bytes make up all the longer characters, so testing single
    // bytes never damages one.
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    // Text without control characters, the usual case, is spared the copy.
    if (std::none_of(text.begin(), text.end(), control)) {
        return OneLineText(text);
    }
    std::string printable = text;
    std::replace_if(printable.begin(), printable.end(), control, ' ');
    return OneLineText(printable);
}

// Expects valid UTF-8. With a limit of 256 and a two-byte character at bytes 255 and 256,
// text[256] is a continuation byte, so the cut moves to 255 and the character is dropped whole.
// The result is cleaned again, as the cut may fall right after a space.
std::string Utf8Cut(std::string text, int limit) {
    if (static_cast<int>(text.size()) <= limit) {
        return text;
    }
    size_t cut = static_cast<size_t>(limit);
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;  // text[cut] continues a character: cut before that character
    }
    text.resize(cut);
    return OneLineText(text);
}

}  // namespace

std::string AnsiCut(const QString& text, int limit) {
    std::string whole = MJTextToAnsi(text);
    if (static_cast<int>(whole.size()) <= limit) {
        return whole;
    }
    // The longest run of whole characters (code points) whose text fits.
    const QList<uint> characters = text.toUcs4();
    qsizetype fits = 0;
    qsizetype tooMany = characters.size();
    // Binary search: the first fits characters are known to fit, the first tooMany are known not
    // to. It starts with none and all of them, the latter ruled out by the check above. 40
    // characters of two bytes with a limit of 64 try 20, 30, 35, 32 and 33, and end with 32
    // characters in 64 bytes.
    while (tooMany - fits > 1) {
        const qsizetype middle = fits + (tooMany - fits) / 2;
        const QString head =
            QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), middle);
        if (static_cast<int>(MJTextToAnsi(head).size()) <= limit) {
            fits = middle;
        } else {
            tooMany = middle;
        }
    }
    // Trimming removes a space the cut left at the end; it can only shorten the text, so the limit
    // still holds.
    return MJTextToAnsi(
        QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), fits)
            .trimmed());
}

std::vector<NewFavorite> FavoritesFromContents(const PlaylistContents& contents,
                                               const QString& folder, int* tooLong) {
    std::vector<NewFavorite> favorites;
    *tooLong = 0;
    const std::string outside = AnsiCut(folder.simplified(), kFavoriteFolderLimit);
    for (const PlaylistGroup& group : contents.groups) {
        QStringList path;
        for (const std::string& name : group.path) {
            const QString part = Printable(name);
            // Names that are empty once cleaned are passed over, so no separator stands without a
            // name: "Music", "" and "Jazz" give "Music - Jazz".
            if (!part.isEmpty()) {
                path << part;
            }
        }
        // The joined path is cut, not each name, so a deep path loses its end, and two paths that
        // agree up to the limit share a folder.
        const std::string groupFolder =
            path.isEmpty() ? outside
                           : AnsiCut(path.join(QStringLiteral(" - ")), kFavoriteFolderLimit);
        for (const PlaylistEntry& entry : group.entries) {
            const bool utf8 = AnsiIsUtf8();
            const std::string url =
                utf8 ? PrintableUtf8(entry.url) : MJTextToAnsi(Printable(entry.url));
            if (url.empty()) {
                continue;
            }
            if (static_cast<int>(url.size()) > kFavoriteUrlLimit) {
                ++*tooLong;  // a cut URL would open something else, or nothing
                continue;
            }
            std::string title;
            if (utf8) {
                title = PrintableUtf8(entry.title);
                // Tested after cleaning, so a title of only control characters or blanks is also
                // replaced by one made from the URL.
                if (title.empty()) {
                    title = PrintableUtf8(TitleFromLocation(entry.url));
                }
                title = Utf8Cut(std::move(title), kFavoriteTitleLimit);
            } else {
                QString text = Printable(entry.title);
                if (text.isEmpty()) {
                    text = Printable(TitleFromLocation(entry.url));
                }
                title = AnsiCut(text, kFavoriteTitleLimit);
            }
            favorites.push_back({std::move(title), groupFolder, url, entry.startMs});
        }
    }
    return favorites;
}

std::vector<PlaylistEntry> EntriesFromFavorites(const std::vector<FavoriteRecord>& records,
                                                const QString& favoritesDirectory) {
    std::vector<PlaylistEntry> entries;
    // The resolver works on ANSI text, so directory and URL are converted for it and a resolved
    // path is converted back.
    const std::string directory = MJTextToAnsi(favoritesDirectory);
    for (const FavoriteRecord& record : records) {
        PlaylistEntry entry;
        entry.title = record.title.toStdString();
        const MediaSource source = ResolveMediaUrl(MJTextToAnsi(record.url), directory);
        // Only local files get the resolved location; any other URL goes out as it is stored.
        entry.url = source.kind == MediaSource::LocalFile
                        ? MJTextFromAnsi(source.location.c_str()).toStdString()
                        : record.url.toStdString();
        entry.startMs = StartMs(record.start);
        entries.push_back(std::move(entry));
    }
    return entries;
}

namespace {

const char kImportCaption[] = "Import Favorites";

// The entry borrows the favorite's strings: the favorite must stay in place, unchanged, until the
// import call is over. Start positions go from milliseconds to tenths of a second, 75500 to 755; 0
// and -1 both mean no position.
FavoriteEntry EntryOf(const NewFavorite& favorite) {
    FavoriteEntry entry{favorite.title.c_str(), favorite.url.c_str(), {StartKind::None, 0}};
    if (favorite.startMs > 0) {
        entry.start = {StartKind::Position, static_cast<DWORD>(favorite.startMs / 100)};
    }
    return entry;
}

QString FailureText(FavoritesFailure failure) {
    switch (failure) {
        case FavoritesFailure::Busy:
            return QStringLiteral("the favorites are busy with another import or a dialog");
        case FavoritesFailure::NotSaved:
            return QStringLiteral("the favorites could not be saved");
        default:
            return QStringLiteral("the favorites refused the entries");
    }
}

}  // namespace

bool ImportIntoManager(IFavoritesManager* manager, CMJWindow* window,
                       const std::vector<NewFavorite>& favorites, int* added, QString* error) {
    *added = 0;
    const auto operations =
        InterfacePtr<IFavoritesOperations>::Query(manager, IID_IFavoritesOperations);
    if (!operations) {
        *error = QStringLiteral("favorites are not available");
        return false;
    }
    // The operations import into one folder at a time: each run of one folder goes in whole.
    struct Run {
        // Points into the favorites passed in, which must outlive the runs.
        const char* folder;
        std::vector<FavoriteEntry> entries;
    };
    std::vector<Run> runs;
    for (const NewFavorite& favorite : favorites) {
        // Only neighbours are joined, which keeps the order of the entries: folders A, A, B, A
        // make three runs.
        if (runs.empty() || favorite.folder != runs.back().folder) {
            runs.push_back({favorite.folder.c_str(), {}});
        }
        runs.back().entries.push_back(EntryOf(favorite));
    }
    // Used for both the counting and the adding pass. The first run that fails ends the pass and
    // sets the error; the count then covers the runs before it.
    const auto import = [&](ImportPolicy policy, int* count) {
        *count = 0;
        for (const Run& run : runs) {
            FavoritesResult result{};
            if (operations->ImportEntries(run.entries.data(), static_cast<int>(run.entries.size()),
                                          run.folder, policy, &result) != S_OK) {
                *error = FailureText(result.failure);
                return false;
            }
            *count += result.added;
        }
        return true;
    };
    if (window != nullptr) {
        // The counting pass has its own counter, so *added is still 0 when nothing is new or the
        // user declines. Both cases return true, as neither is a failure.
        int fresh = 0;
        if (!import(ImportPolicy::CountOnly, &fresh)) {
            return false;
        }
        if (fresh == 0) {
            CMJMessageBox::DoModal(window, "There are no unique Favorites in this file.",
                                   kImportCaption, MB_OK);
            return true;
        }
        const std::string question =
            "Do you want to import " + std::to_string(fresh) + " Favorite(s)?";
        if (CMJMessageBox::DoModal(window, question.c_str(), kImportCaption, MB_YESNO) == IDNO) {
            return true;
        }
    }
    return import(ImportPolicy::AddAllNew, added);
}
