// Feeds arbitrary bytes to the player as its settings file and reads every setting and every
// preference the plug-in asks for, into buffers of several sizes. Whatever the file holds, each
// value is its default or within its range, a preference never overruns the caller's buffer,
// and the favorites directory ends with a separator. The settings read from the bytes, written
// out again, read back to the same keys and texts.
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "com/HostPreferences.h"
#include "settings/PlainIniFormat.h"
#include "settings/PlayerSettings.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const QString& FilePath() {
    static const QString path =
        QStringLiteral("/tmp/favplayer-settings-fuzz-%1.conf").arg(getpid());
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        QFile file(FilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // Warnings about malformed values are expected here: each is checked, none is printed, so
    // that the fuzzer's own log stays readable.
    int warnings = 0;
    PlayerSettings settings(FilePath(), QStringLiteral("/tmp/favplayer-fuzz-favorites"),
                            [&warnings](const QString& line) {
                                Check(!line.isEmpty() && !line.contains(QLatin1Char('\n')));
                                ++warnings;
                            });
    HostPreferences* preferences = new HostPreferences(settings);
    preferences->AddRef();
    for (DWORD number : {57u, 66u, 67u, 70u, 138u, 1u}) {
        for (DWORD bufferSize : {1u, 2u, 5u, 128u, 260u}) {
            char buffer[262];
            std::memset(buffer, 0x5A, sizeof buffer);
            preferences->ReadPreference(number, buffer, bufferSize, 0);
            Check(std::memchr(buffer, '\0', bufferSize) != nullptr);
            Check(static_cast<unsigned char>(buffer[bufferSize]) == 0x5A);
        }
    }
    preferences->Release();
    const QString directory = settings.FavoritesDirectory();
    Check(directory.endsWith(QLatin1Char('/')) || directory.endsWith(QLatin1Char('\\')));
    const int volume = settings.Volume();
    Check(volume >= 0 && volume <= 100);
    const PanelPlacement panel = settings.Panel();
    Check(panel.dockedWidth >= 0);
    Check(!panel.floatingSize.isValid() || panel.floatingSize.width() > 0);
    const WindowPlacement window = settings.Window();
    Check(window.geometry.isEmpty() || window.geometry.width() >= 100);
    // Each key is warned about at most once, however often it is read.
    const int warned = warnings;
    settings.Volume();
    settings.Panel();
    settings.Window();
    settings.FavoritesDirectory();
    Check(warnings == warned);
    QFile::remove(FilePath());
    QFile::remove(FilePath() + QStringLiteral(".broken"));

    QSettings::SettingsMap read;
    ParsePlainIni(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                  &read);
    QSettings::SettingsMap readBack;
    Check(ParsePlainIni(FormatPlainIni(read), &readBack));
    Check(readBack == read);
    return 0;
}
