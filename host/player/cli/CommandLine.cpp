/*
 * Turns the arguments of one start into a Command or a single error text, and a Command back into
 * arguments. ParseCommandLine runs a Parser once: a help option wins wherever it stands, a first
 * argument without "--" is a file or address, and otherwise the first argument selects an entry of
 * kCommands whose operands are taken from left to right. ResolvePaths works on the parsed Command
 * and ties its paths to a working directory, after which ArgumentsOf can write it out for a
 * process running elsewhere. kCommands serves both directions, so parsing and writing agree on the
 * option names.
 */
#include "cli/CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <optional>

#include "cli/StartPosition.h"

namespace {

// The longest texts a favorites file keeps, in bytes (the ANSI code page is UTF-8 unless the
// environment chooses another).
constexpr int kTitleLimit = 256;
// Checked for --add only; the other commands that take a folder just refuse a blank name.
constexpr int kFolderLimit = 64;
// The limits are inclusive: a URL of 511 bytes passes and one of 512 is refused.
constexpr int kUrlLimit = 511;

using Kind = Command::Kind;

// Start, Open, ImportFile and Help have no entry, because Parser recognizes them by other means
// than a command word.
struct HeadlessOption {
    const char* name;
    Kind kind;
};
constexpr HeadlessOption kCommands[] = {
    {"--folders", Kind::Folders},
    {"--list", Kind::List},
    {"--add", Kind::Add},
    {"--import", Kind::Import},
    {"--export-folder", Kind::ExportFolder},
    {"--delete-folder", Kind::DeleteFolder},
    {"--demo", Kind::Demo},
    {"--screenshot", Kind::Screenshot},
};

// The match is exact and case-sensitive, so "--List" gives nullopt and Parse reports an unknown
// option.
std::optional<Kind> CommandKind(const QString& option) {
    for (const HeadlessOption& entry : kCommands) {
        if (option == QLatin1String(entry.name)) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

// The reverse lookup, for error texts and ArgumentsOf. A kind outside the table gives an empty
// text, which is why ArgumentsOf spells out "--help" itself.
const char* NameOf(Kind kind) {
    for (const HeadlessOption& entry : kCommands) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    return "";
}

// A single dash does not count, so a title such as "-5 dB" is accepted as an operand, while one
// starting with "--" is not.
bool IsOption(const QString& argument) {
    return argument.startsWith(QLatin1String("--"));
}

// Judges by the name alone, whether or not the file exists: "Mix.FVX" passes, "mix.fvx.bak" does
// not.
bool IsFavoritesFile(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("fvx"), Qt::CaseInsensitive) == 0;
}

// A scheme followed by "//": an address rather than a file's path.
bool IsAddress(const QString& location) {
    const int colon = location.indexOf(QLatin1String("://"));
    return colon > 1;
}

QString LocalPathOf(const QString& location) {
    if (location.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        return QUrl(location).toLocalFile();
    }
    return location;
}

// Why a text given for a favorite cannot be kept, or empty when it can.
QString TextProblem(const QString& what, const QString& text, int limit) {
    // Blanks alone count as empty, but the length below is measured on the untrimmed text.
    if (text.trimmed().isEmpty()) {
        return what + QStringLiteral(" is empty");
    }
    // Bytes are counted, not characters: a folder name of 33 "é" takes 66 bytes and exceeds the
    // limit of 64.
    if (text.toUtf8().size() > limit) {
        return what + QStringLiteral(" is longer than %1 bytes").arg(limit);
    }
    return QString();
}

// Works through one argument list once. Errors are collected in result_ instead of being thrown,
// so the steps after a failed one still run and must cope with empty operands.
class Parser {
public:
    explicit Parser(const QStringList& arguments) : arguments_(arguments) {}

    ParsedCommandLine Parse() {
        // Help is looked for first, so that a command with mistakes in it still shows the usage.
        // An operand that is exactly "-h" is therefore taken as help too.
        for (const QString& argument : arguments_) {
            if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
                result_.command.kind = Kind::Help;
                return result_;
            }
        }
        if (arguments_.isEmpty()) {
            // The default Command has Kind::Start, which is what a start without arguments means.
            return result_;
        }
        const QString first = arguments_.first();
        if (!IsOption(first)) {
            ParseLocation();
            return result_;
        }
        const std::optional<Kind> kind = CommandKind(first);
        if (!kind) {
            return Fail(QStringLiteral("unknown option %1").arg(first));
        }
        // Set before ParseCommand, because Take names the command in its error text through this
        // kind.
        result_.command.kind = *kind;
        next_ = 1;
        ParseCommand(*kind);
        return result_;
    }

private:
    // Keeps the first error, as later ones often just follow from it. Returning result_ lets Parse
    // fail in one statement.
    ParsedCommandLine& Fail(const QString& error) {
        if (result_.error.isEmpty()) {
            result_.error = error;
        }
        return result_;
    }

    void ParseLocation() {
        if (arguments_.size() > 1) {
            Fail(QStringLiteral("give one file or URL, not %1").arg(arguments_.size()));
            return;
        }
        const QString location = arguments_.first();
        if (location.trimmed().isEmpty()) {
            Fail(QStringLiteral("the file or URL is empty"));
            return;
        }
        const QString path = IsAddress(location) ? LocalPathOf(location) : location;
        if (!path.isEmpty() && !IsAddress(path) && IsFavoritesFile(path)) {
            result_.command.kind = Kind::ImportFile;
            result_.command.file = path;
        } else {
            result_.command.kind = Kind::Open;
            result_.command.location = location;
        }
    }

    // The next argument that is no option; fails naming what is missing.
    QString Take(const char* what) {
        // An option in the operand's place means that the operand is missing; next_ then stays
        // where it is.
        if (next_ >= arguments_.size() || IsOption(arguments_.at(next_))) {
            Fail(QStringLiteral("%1 needs %2")
                     .arg(QLatin1String(NameOf(result_.command.kind)), QLatin1String(what)));
            return QString();
        }
        return arguments_.at(next_++);
    }
    // Having no operand is no error here, and value is left untouched. An option standing in its
    // place is left for ExpectEnd to refuse.
    bool TakeOptional(QString* value) {
        if (next_ < arguments_.size() && !IsOption(arguments_.at(next_))) {
            *value = arguments_.at(next_++);
            return true;
        }
        return false;
    }
    // Reports the first leftover argument; after an earlier failure the call changes nothing,
    // since Fail keeps the first error.
    void ExpectEnd() {
        if (next_ < arguments_.size()) {
            Fail(QStringLiteral("unexpected argument %1").arg(arguments_.at(next_)));
        }
    }
    // Takes the answer of TextProblem, where an empty text means that nothing is wrong.
    void Require(const QString& problem) {
        if (!problem.isEmpty()) {
            Fail(problem);
        }
    }

    // Takes the operands by kind, then refuses leftovers, and last checks for blank names, so that
    // a wrong number of arguments is reported before their content.
    void ParseCommand(Kind kind) {
        Command& command = result_.command;
        switch (kind) {
            case Kind::List:
                // hasFolder records that a name was given, even an empty one. "--list" with an
                // empty argument is thus refused below instead of listing every folder.
                command.hasFolder = TakeOptional(&command.folder);
                break;
            case Kind::Add:
                ParseAdd();
                break;
            case Kind::Import:
                command.file = Take("a FILE");
                break;
            case Kind::ExportFolder:
                command.hasFolder = true;
                // When both operands are missing, both calls to Take fail and this first message,
                // which names the two, is the one kept.
                command.folder = Take("a FOLDER and a FILE");
                command.file = Take("a FILE after the FOLDER");
                break;
            case Kind::DeleteFolder:
                command.hasFolder = true;
                command.folder = Take("a FOLDER");
                break;
            case Kind::Demo:
            case Kind::Screenshot:
                command.directory = Take("a DIR");
                break;
            default:
                break;
        }
        ExpectEnd();
        // Checked only while there is no error: a failed Take leaves an empty text too, and its
        // own message says more.
        if (result_.ok() && command.hasFolder && command.folder.trimmed().isEmpty()) {
            Fail(QStringLiteral("the folder name is empty"));
        }
        const bool needsFile = kind == Kind::Import || kind == Kind::ExportFolder;
        const bool needsDirectory = kind == Kind::Demo || kind == Kind::Screenshot;
        if (result_.ok() && ((needsFile && command.file.trimmed().isEmpty()) ||
                             (needsDirectory && command.directory.trimmed().isEmpty()))) {
            Fail(QStringLiteral("the file or directory name is empty"));
        }
    }

    // Title and URL come first, by position; --folder and --start may follow in either order, each
    // at most once.
    void ParseAdd() {
        Command& command = result_.command;
        command.title = Take("a TITLE and a URL");
        command.url = Take("a URL after the TITLE");
        bool folderGiven = false;
        bool startGiven = false;
        while (result_.ok() && next_ < arguments_.size()) {
            const QString option = arguments_.at(next_++);
            // A repeated --folder does not match here and ends in the last branch as an unexpected
            // argument.
            if (option == QLatin1String("--folder") && !folderGiven) {
                folderGiven = true;
                command.hasFolder = true;
                command.folder = Take("a FOLDER after --folder");
                Require(
                    TextProblem(QStringLiteral("the folder name"), command.folder, kFolderLimit));
            } else if (option == QLatin1String("--start") && !startGiven) {
                startGiven = true;
                const QString text = Take("a POSITION after --start");
                command.start = ParseStart(text);
                // When Take has failed, text is empty and does not parse either; testing ok()
                // first leaves the error about the missing position in place.
                if (result_.ok() && !command.start) {
                    Fail(QStringLiteral("%1 is no start position (seconds, or [[hh:]mm:]ss[.t])")
                             .arg(text));
                }
            } else {
                Fail(QStringLiteral("unexpected argument %1").arg(option));
            }
        }
        // Left to the end so that a missing operand or an unknown option is reported before a text
        // that is blank or too long.
        if (result_.ok()) {
            Require(TextProblem(QStringLiteral("the title"), command.title, kTitleLimit));
            Require(TextProblem(QStringLiteral("the URL"), command.url, kUrlLimit));
        }
    }

    // A reference, so the list must outlive the parser; ParseCommandLine uses the parser within
    // one expression.
    const QStringList& arguments_;
    ParsedCommandLine result_;
    // Index of the first argument not yet taken; Parse moves it past the command word.
    int next_ = 0;
};

QString Absolute(const QString& path, const QString& workingDirectory) {
    // Fields that a command does not use are empty and must stay so; resolving them would yield
    // the working directory itself.
    if (path.isEmpty()) {
        return path;
    }
    // With "/home/u/clips" as working directory, "../a.fvx" becomes "/home/u/a.fvx". A path that
    // is absolute already is only tidied.
    return QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(path));
}

}  // namespace

bool Command::IsHeadless() const {
    switch (kind) {
        case Kind::Folders:
        case Kind::List:
        case Kind::Add:
        case Kind::Import:
        case Kind::ExportFolder:
        case Kind::DeleteFolder:
        case Kind::Demo:
            return true;
        // Covers Start, Open, ImportFile, Help and Screenshot. A new headless kind has to be added
        // above, or it is treated as one of these.
        default:
            return false;
    }
}

ParsedCommandLine ParseCommandLine(const QStringList& arguments) {
    return Parser(arguments).Parse();
}

void ResolvePaths(Command& command, const QString& workingDirectory) {
    command.file = Absolute(command.file, workingDirectory);
    command.directory = Absolute(command.directory, workingDirectory);
    if (command.kind == Kind::Open && !IsAddress(command.location)) {
        command.location = Absolute(command.location, workingDirectory);
    }
    // Any colon rules the text out as a local path, so a form such as "scheme:rest" without
    // slashes is kept too, as is a file name containing a colon.
    if (command.kind == Kind::Add && !IsAddress(command.url) && !command.url.contains(':')) {
        const QString local = Absolute(command.url, workingDirectory);
        // Replaced only if the file exists; otherwise the URL is stored as it was typed.
        if (QFileInfo(local).isFile()) {
            command.url = local;
        }
    }
}

// Operands taken by Parser do not start with "--", so they are read as operands again when written
// in the same order. A new Kind needs a case here and in ParseCommand.
QStringList ArgumentsOf(const Command& command) {
    QStringList arguments;
    switch (command.kind) {
        case Kind::Start:
            break;
        case Kind::Open:
            arguments << command.location;
            break;
        case Kind::ImportFile:
            arguments << command.file;
            break;
        case Kind::Help:
            arguments << QStringLiteral("--help");
            break;
        case Kind::Folders:
            arguments << QLatin1String(NameOf(command.kind));
            break;
        case Kind::List:
            arguments << QLatin1String(NameOf(command.kind));
            // Tests the flag, not the text, just as the parser sets it.
            if (command.hasFolder) {
                arguments << command.folder;
            }
            break;
        case Kind::Add:
            // Title and URL must precede the options, because ParseAdd takes them by position.
            arguments << QLatin1String(NameOf(command.kind)) << command.title << command.url;
            if (command.hasFolder) {
                arguments << QStringLiteral("--folder") << command.folder;
            }
            if (command.start) {
                // The text has to be one that ParseStart accepts, or the receiving side refuses
                // the command.
                arguments << QStringLiteral("--start") << StartArgument(*command.start);
            }
            break;
        case Kind::Import:
            arguments << QLatin1String(NameOf(command.kind)) << command.file;
            break;
        case Kind::ExportFolder:
            arguments << QLatin1String(NameOf(command.kind)) << command.folder << command.file;
            break;
        case Kind::DeleteFolder:
            arguments << QLatin1String(NameOf(command.kind)) << command.folder;
            break;
        case Kind::Demo:
        case Kind::Screenshot:
            arguments << QLatin1String(NameOf(command.kind)) << command.directory;
            break;
    }
    return arguments;
}

// The options are written out here separately from kCommands, so a change to a command has to be
// made in both places.
QString UsageText() {
    return QStringLiteral(
        "Usage: favplayer [FILE | URL | FILE.fvx]\n"
        "       favplayer COMMAND\n"
        "\n"
        "A media player that keeps favorite clips and streams in folders.\n"
        "\n"
        "  FILE, URL          open a media file or a stream and play it\n"
        "  FILE.fvx           import the favorites of an export file (asks first)\n"
        "\n"
        "Commands that open no window and print plain text, one record a line, its fields\n"
        "separated by tabs:\n"
        "  --folders                   the folder names\n"
        "  --list [FOLDER]             the favorites (of FOLDER): folder, title, URL, start\n"
        "  --add TITLE URL [--folder FOLDER] [--start POSITION]\n"
        "                              add a favorite to FOLDER (else the current folder),\n"
        "                              played from POSITION: seconds or [[hh:]mm:]ss[.t];\n"
        "                              prints it\n"
        "  --import FILE               add every new favorite of an export file without\n"
        "                              asking; prints how many were added\n"
        "  --export-folder FOLDER FILE write the favorites of FOLDER to an export file\n"
        "                              (.fvx is added unless FILE ends in it); prints its path\n"
        "  --delete-folder FOLDER      delete FOLDER and its favorites; prints them\n"
        "  --demo DIR                  write three short tone clips into DIR and a \"Demo\"\n"
        "                              folder of favorites for them; prints the folder\n"
        "\n"
        "  --screenshot DIR            render the player's windows, menus and dialogs to PNG\n"
        "                              files in DIR, offscreen, and exit\n"
        "  --help                      this text\n"
        "\n"
        "One player runs per user: a second start hands its file, URL or command to the\n"
        "running player and exits with the result that player reports.\n"
        "\n"
        "Exit status: 0 done, 1 failed (the reason on stderr), 2 bad arguments.\n"
        "Preferences: $XDG_CONFIG_HOME/favplayer/favplayer.conf\n"
        "Favorites:   $XDG_DATA_HOME/favplayer/Favorites.pre\n");
}
