#include "settings/PlainIniFormat.h"

#include <QIODevice>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <iterator>
#include <map>

namespace {

const QString kGeneral = QStringLiteral("General");

bool IsGeneral(QStringView name) {
    return name.compare(kGeneral, Qt::CaseInsensitive) == 0;
}

bool IsKeyCharacter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
           c == QLatin1Char('-') || c == QLatin1Char('.');
}

bool IsHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

int DigitValue(QChar c) {
    const char16_t code = c.unicode();
    return code <= '9' ? code - '0' : (code | 0x20) - 'a' + 10;
}

// The value of count hex digits at text[at], or -1 when they are not all there.
int HexValue(QStringView text, qsizetype at, int count) {
    if (at + count > text.size()) {
        return -1;
    }
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsHexDigit(text[at + i])) {
            return -1;
        }
        value = value * 16 + DigitValue(text[at + i]);
    }
    return value;
}

// Key spelling in INI text: %XX and %UXXXX stand for other characters, a backslash for the
// group separator.
QString UnescapeKey(QStringView text) {
    QString key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            key += QLatin1Char('/');
        } else if (c == QLatin1Char('%') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('U') && HexValue(text, i + 2, 4) >= 0) {
            key += QChar(static_cast<char16_t>(HexValue(text, i + 2, 4)));
            i += 5;
        } else if (c == QLatin1Char('%') && HexValue(text, i + 1, 2) >= 0) {
            key += QChar(static_cast<char16_t>(HexValue(text, i + 1, 2)));
            i += 2;
        } else {
            key += c;
        }
    }
    return key;
}

QString EscapeKey(const QString& key) {
    QString text;
    for (const QChar c : key) {
        if (c == QLatin1Char('/')) {
            text += QLatin1Char('\\');
        } else if (IsKeyCharacter(c)) {
            text += c;
        } else if (c.unicode() < 0x100) {
            text += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            text += QStringLiteral("%U%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        }
    }
    return text;
}

// "a//b/" as QSettings spells it: "a/b".
QString WithoutEmptyParts(const QString& path) {
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// The characters written as a backslash and a letter, and their letters.
struct NamedEscape {
    char16_t character;
    char16_t letter;
};
constexpr NamedEscape kNamedEscapes[] = {{u'\\', u'\\'}, {u'"', u'"'},  {u'\a', u'a'},
                                         {u'\b', u'b'},  {u'\f', u'f'}, {u'\n', u'n'},
                                         {u'\r', u'r'},  {u'\t', u't'}, {u'\v', u'v'}};

// The character a backslash escape at text[at] (just after the backslash) stands for; at moves
// past the escape.
QChar UnescapeOne(QStringView text, qsizetype* at) {
    const QChar c = text[*at];
    ++*at;
    for (const NamedEscape& escape : kNamedEscapes) {
        if (c == QChar(escape.letter)) {
            return QChar(escape.character);
        }
    }
    if (c == QLatin1Char('x')) {
        // Every hex digit that follows belongs to it; the character is the last four.
        char16_t value = 0;
        for (; *at < text.size() && IsHexDigit(text[*at]); ++*at) {
            value = static_cast<char16_t>(value * 16 + DigitValue(text[*at]));
        }
        return QChar(value);
    }
    if (c >= QLatin1Char('0') && c <= QLatin1Char('7')) {
        char16_t value = static_cast<char16_t>(c.unicode() - '0');
        for (int digits = 1; digits < 3 && *at < text.size() && text[*at] >= QLatin1Char('0') &&
                             text[*at] <= QLatin1Char('7');
             ++digits, ++*at) {
            value = static_cast<char16_t>(value * 8 + (text[*at].unicode() - '0'));
        }
        return QChar(value);
    }
    return c;  // \" \' \\ \? and any other character stand for themselves
}

// A value as its text: quotes keep white space and are dropped, escapes are resolved, white
// space outside quotes at either end is dropped. A leading "@@" is a written "@"; any other
// leading "@" stays as it is, so that a typed value is only text here.
QString UnescapeValue(QStringView text) {
    QString value;
    qsizetype kept = 0;  // value[0, kept) ends with a quoted or escaped character
    bool quoted = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            ++i;
        } else if (c == QLatin1Char('\\')) {
            ++i;
            if (i < text.size()) {
                value += UnescapeOne(text, &i);
                kept = value.size();
            }
        } else {
            ++i;
            if (quoted) {
                value += c;
                kept = value.size();
            } else if (!c.isSpace() || !value.isEmpty()) {
                value += c;
            }
        }
    }
    while (value.size() > kept && value.back().isSpace()) {
        value.chop(1);
    }
    if (value.startsWith(QLatin1String("@@"))) {
        value.remove(0, 1);
    }
    return value;
}

QString EscapeValue(const QString& value) {
    QString text;
    bool needsQuotes = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    if (value.startsWith(QLatin1Char('@'))) {
        text += QLatin1Char('@');
    }
    bool afterHexEscape = false;
    for (const QChar c : value) {
        const char16_t code = c.unicode();
        const auto named =
            std::find_if(std::begin(kNamedEscapes), std::end(kNamedEscapes),
                         [code](const NamedEscape& e) { return e.character == code; });
        if (named != std::end(kNamedEscapes)) {
            text += QLatin1Char('\\');
            text += QChar(named->letter);
            afterHexEscape = false;
        } else if (code < 0x20 || code == 0x7F || c.isSurrogate() ||
                   (afterHexEscape && IsHexDigit(c))) {
            // A surrogate alone has no UTF-8; a pair is written as its two halves. A reader
            // takes every hex digit after \x into the escape, so a hex digit right after one is
            // escaped as well.
            text += QStringLiteral("\\x%1").arg(code, 0, 16);
            afterHexEscape = true;
        } else {
            needsQuotes = needsQuotes || code == ',' || code == ';' || code == '=';
            text += c;
            afterHexEscape = false;
        }
    }
    return needsQuotes ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}

bool ReadDevice(QIODevice& device, QSettings::SettingsMap& map) {
    return ParsePlainIni(device.readAll(), &map);
}

bool WriteDevice(QIODevice& device, const QSettings::SettingsMap& map) {
    const QByteArray text = FormatPlainIni(map);
    return device.write(text) == text.size();
}

}  // namespace

QSettings::Format PlainIniFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), &ReadDevice, &WriteDevice);
    return format;
}

bool ParsePlainIni(const QByteArray& bytes, QSettings::SettingsMap* map) {
    const QString text = QString::fromUtf8(bytes);
    QString group;
    bool wellFormed = true;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();  // also the \r of a CR LF line end
        if (line.isEmpty() || line.front() == QLatin1Char(';') ||
            line.front() == QLatin1Char('#')) {
            continue;
        }
        if (line.front() == QLatin1Char('[')) {
            const qsizetype end = line.indexOf(QLatin1Char(']'));
            if (end < 0) {
                wellFormed = false;
                continue;
            }
            // [General] holds the keys without a group; a group of that name is [%General].
            const QStringView name = line.mid(1, end - 1).trimmed();
            if (name.startsWith(QLatin1Char('%')) && IsGeneral(name.mid(1))) {
                group = name.mid(1).toString();
            } else {
                group = UnescapeKey(name);
                if (IsGeneral(group)) {
                    group.clear();
                }
            }
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? QString() : UnescapeKey(line.left(equals).trimmed());
        const QString path = WithoutEmptyParts(group + QLatin1Char('/') + key);
        if (key.isEmpty() || path.isEmpty()) {
            wellFormed = false;
            continue;
        }
        map->insert(path, UnescapeValue(line.mid(equals + 1)));
    }
    return wellFormed;
}

QByteArray FormatPlainIni(const QSettings::SettingsMap& map) {
    // Keys without a group go to [General], which comes first, then the groups in name order.
    std::map<QString, QString> groups;
    QString general;
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
        const QString& key = entry.key();
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        const QString line = EscapeKey(slash < 0 ? key : key.mid(slash + 1)) + QLatin1Char('=') +
                             EscapeValue(entry.value().toString()) + QLatin1Char('\n');
        (slash < 0 ? general : groups[key.left(slash)]) += line;
    }
    QString text;
    const auto section = [&text](const QString& name, const QString& lines) {
        if (!text.isEmpty()) {
            text += QLatin1Char('\n');
        }
        text += QLatin1Char('[') + name + QLatin1String("]\n") + lines;
    };
    if (!general.isEmpty()) {
        section(kGeneral, general);
    }
    for (const auto& [name, lines] : groups) {
        section(IsGeneral(name) ? QLatin1Char('%') + name : EscapeKey(name), lines);
    }
    return text.toUtf8();
}
