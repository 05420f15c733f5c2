// The format of the player's settings file: INI text as QSettings writes it, read as text only.
// QSettings' own INI reader turns values such as "@Variant(...)" into objects by deserialising
// them, and a few bytes in a hand-edited or damaged file can then ask for gigabytes. This reader
// gives every value as the text it spells; the settings code parses numbers and flags itself.
#pragma once

#include <QByteArray>
#include <QSettings>

// The format registered with QSettings, registered on first use.
QSettings::Format PlainIniFormat();

// The keys and values of INI text, keys as "Group/Key" (those of [General] without a group).
// False when a line is neither a comment, a [group] nor a key=value; the other lines are read.
bool ParsePlainIni(const QByteArray& text, QSettings::SettingsMap* map);
// INI text of the map that QSettings' own INI reader reads back to the same texts.
QByteArray FormatPlainIni(const QSettings::SettingsMap& map);
