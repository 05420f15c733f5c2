/*
 * Turns the text of a start position into a kind and a number of tenths of a second, and back.
 * ParseStart takes off the kind letter and leaves the rest to ParseTenths, which splits off the
 * tenth and adds up the parts from the seconds upwards. Anything malformed or too long gives no
 * value rather than a corrected one. StartArgument writes plain seconds with a point, a form
 * ParseStart reads in every locale.
 */
#include "cli/StartPosition.h"

#include <QStringList>

#include "mjplatform/windows.h"

namespace {

constexpr unsigned long long kTenthsPerSecond = 10;
constexpr unsigned long long kTenthsPerMinute = 600;
constexpr unsigned long long kTenthsPerHour = 36000;
constexpr unsigned long long kTenthsPerDay = 864000;
// Far beyond any clip, and small enough for the 32-bit position the player seeks to.
constexpr unsigned long long kLongestTenths = 40000000;

// The decimal separator favorites are written with, as the plug-in chooses it.
QChar DecimalSeparator() {
    char separator[2] = {0, 0};
    // The count returned includes the closing zero, so under 2 means failure or an empty
    // separator. One longer than a byte does not fit the buffer and also ends up as a point.
    if (GetLocaleInfoA(0, LOCALE_SDECIMAL, separator, sizeof separator) < 2 ||
        separator[0] == '\0') {
        return QLatin1Char('.');
    }
    return QLatin1Char(separator[0]);
}

// Only ASCII digits pass, no signs or blanks. Empty text fails, which is what refuses "1::30" and
// a lone "p".
bool AllDigits(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

std::optional<unsigned long long> ParseTenths(QString text, QChar separator) {
    unsigned long long tenth = 0;
    int cut = text.indexOf(QLatin1Char('.'));
    // The point is looked for first, so "1.5" is read in every locale, and "1,5" only where the
    // comma is the separator.
    if (cut < 0) {
        cut = text.indexOf(separator);
    }
    if (cut >= 0) {
        const QString fraction = text.mid(cut + 1);
        // Exactly one digit has to follow: "90." and "90.25" are both refused.
        if (fraction.size() != 1 || !AllDigits(fraction)) {
            return std::nullopt;
        }
        tenth = static_cast<unsigned long long>(fraction.at(0).digitValue());
        text.truncate(cut);
    }
    const QStringList parts = text.split(QLatin1Char(':'));
    // Also keeps the index within the two tables below, which have four places.
    if (parts.size() > 4) {
        return std::nullopt;
    }
    // From the seconds up: each unit's size in tenths and the limit of a part after the first.
    constexpr unsigned long long kUnits[] = {kTenthsPerSecond, kTenthsPerMinute, kTenthsPerHour,
                                             kTenthsPerDay};
    // The 0 for days is never compared: days can only be the first of four parts, and the first
    // part has no limit.
    constexpr unsigned long long kLimits[] = {60, 60, 24, 0};
    unsigned long long tenths = tenth;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(parts.size() - 1 - i);
        // Nine digits at most, so neither the conversion nor the sum can overflow 64 bits.
        if (!AllDigits(part) || part.size() > 9) {
            return std::nullopt;
        }
        const unsigned long long value = part.toULongLong();
        const bool first = i == parts.size() - 1;
        // "90" is accepted as the first part, while "1:90" is refused.
        if (!first && value >= kLimits[i]) {
            return std::nullopt;
        }
        // "1:02:03.4" adds up to 4 + 3 * 10 + 2 * 600 + 1 * 36000 = 37234.
        tenths += value * kUnits[i];
    }
    if (tenths > kLongestTenths) {
        return std::nullopt;
    }
    return tenths;
}

}  // namespace

std::optional<FavoriteStart> ParseStart(const QString& text) {
    const QString given = text.trimmed();
    if (given.compare(QLatin1String("l"), Qt::CaseInsensitive) == 0) {
        return FavoriteStart{StartKind::Live, 0};
    }
    StartKind kind = StartKind::Position;
    QString position = given;
    if (!given.isEmpty() &&
        (given.at(0).toLower() == QLatin1Char('p') || given.at(0).toLower() == QLatin1Char('d'))) {
        kind =
            given.at(0).toLower() == QLatin1Char('p') ? StartKind::Position : StartKind::Beginning;
        position = given.mid(1);
    }
    const std::optional<unsigned long long> tenths = ParseTenths(position, DecimalSeparator());
    if (!tenths) {
        return std::nullopt;
    }
    // The cast loses nothing, since ParseTenths refuses values above kLongestTenths.
    return FavoriteStart{kind, static_cast<DWORD>(*tenths)};
}

QString StartArgument(const FavoriteStart& start) {
    if (start.kind == StartKind::Live) {
        return QStringLiteral("l");
    }
    // Seconds need no splitting into minutes, as a first part may exceed 59: 37234 tenths become
    // "p3723.4".
    const QChar kind = start.kind == StartKind::Beginning ? QLatin1Char('d') : QLatin1Char('p');
    return QStringLiteral("%1%2.%3")
        .arg(kind)
        .arg(start.tenths / kTenthsPerSecond)
        .arg(start.tenths % kTenthsPerSecond);
}
