// The settings file's INI text: it agrees with QSettings' own INI format on every text either
// writes, and reads every value as text, typed values included.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "settings/PlainIniFormat.h"

namespace {

// Checks ParsePlainIni and FormatPlainIni against Qt's own INI code and against lines written by
// hand. One test sends the same map down two paths, a file written by QSettings and one written by
// FormatPlainIni, and reads the first with the parser and the second with both readers. The others
// feed literal text to the parser for values, keys and malformed lines. The two helpers, ReadAll
// and Parse, record a failure and still return, so a bad file shows up as an empty or partial map
// and the calling test goes on.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The parser fills the map even when it returns false, so a caller that feeds damaged text passes
// false and can still examine what was read.
QSettings::SettingsMap Parse(const QByteArray& text, bool expectWellFormed = true) {
    QSettings::SettingsMap map;
    EXPECT_EQ(ParsePlainIni(text, &map), expectWellFormed) << text.toStdString();
    return map;
}

// Texts the player and the plug-in keep: paths, folder names, lists, numbers and flags, with
// every character the INI notation gives a meaning.
const QString kTexts[] = {
    QStringLiteral("/srv/my music/"),
    QStringLiteral("Rock, Pop & Jazz"),
    QStringLiteral("\tNews\tMusic"),
    QStringLiteral("  padded both ends  "),
    QStringLiteral("quote \" and back\\slash"),
    QStringLiteral("semi;colon = equals"),
    QStringLiteral("@home"),
    QStringLiteral("@@twice"),
    QStringLiteral("@Variant(\\0\\0\\0\\x7f)"),
    QStringLiteral("na\u00efve \u00fc \u65e5\u672c \U0001F3B5"),
    QStringLiteral("line\nbreak\r\nand \a\b\f\v"),
    QString(QChar(1)) + QStringLiteral("ab") + QChar(0x7F) + QStringLiteral("f0"),
    QStringLiteral("#not a comment"),
    QStringLiteral("[not a group]"),
    QStringLiteral("-12"),
    QStringLiteral("true"),
    QString(),
};

// The counter gives each text a key of its own, Favorites/Text0 to Favorites/Text16, so a failure
// names the text by its index.
QSettings::SettingsMap MapOfTexts() {
    QSettings::SettingsMap map;
    int i = 0;
    for (const QString& text : kTexts) {
        map.insert(QStringLiteral("Favorites/Text%1").arg(i++), text);
    }
    // The INI format keeps keys without a group under [General], so a group really called General
    // needs a different spelling in the file. With both in one map, a writer or reader that mixes
    // them up changes the key list.
    map.insert(QStringLiteral("Root"), QStringLiteral("without a group"));
    map.insert(QStringLiteral("General/Key"), QStringLiteral("in a group called General"));
    map.insert(QStringLiteral("Window/X"), 10);
    map.insert(QStringLiteral("Panel/Floating"), true);
    return map;
}

// Brings typed and plain values to one form: the int 10 and the text "10" both give "10", and the
// bool true gives "true".
QString Text(const QVariant& value) {
    return value.toString();
}

TEST(PlainIniTest, AgreesWithQSettingsOnEveryTextEitherWrites) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QSettings::SettingsMap written = MapOfTexts();

    const QString byQt = directory.filePath(QStringLiteral("qt.conf"));
    {
        // QSettings may hold changes back until it is destroyed, so the block must end before the
        // file is read.
        QSettings qt(byQt, QSettings::IniFormat);
        for (auto entry = written.constBegin(); entry != written.constEnd(); ++entry) {
            qt.setValue(entry.key(), entry.value());
        }
    }
    const QSettings::SettingsMap readFromQt = Parse(ReadAll(byQt));

    const QString byUs = directory.filePath(QStringLiteral("plain.conf"));
    {
        // The same holds for QFile, whose buffered bytes reach the disk at the latest when the
        // block closes it.
        QFile file(byUs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(FormatPlainIni(written));
    }
    const QSettings::SettingsMap readBack = Parse(ReadAll(byUs));
    QSettings qtReadingUs(byUs, QSettings::IniFormat);

    // The key lists come first because a missing key yields an invalid value whose text is also
    // empty, so the empty entry in kTexts could be lost unnoticed below. The maps are sorted by
    // key, so equal lists mean no key missing and none added.
    ASSERT_EQ(readFromQt.keys(), written.keys());
    ASSERT_EQ(readBack.keys(), written.keys());
    for (auto entry = written.constBegin(); entry != written.constEnd(); ++entry) {
        const QString& key = entry.key();
        const QString text = Text(entry.value());
        EXPECT_EQ(Text(readFromQt.value(key)), text)
            << "written by QSettings: " << key.toStdString();
        EXPECT_EQ(Text(readBack.value(key)), text) << "written here: " << key.toStdString();
        EXPECT_EQ(Text(qtReadingUs.value(key)), text) << "read by QSettings: " << key.toStdString();
    }
}

TEST(PlainIniTest, ValuesAreTheTextTheySpell) {
    // Quotes protect the spaces inside them and vanish, even in mid-value. Of the escapes, \x41 is
    // A, octal \102 is 66 and so B, and an unknown one such as \q leaves its letter. A lone
    // backslash at the end is dropped. "Rock,Pop" stays one text, where QSettings would make a
    // list of two.
    const struct {
        const char* line;
        QString text;
    } cases[] = {
        {"  padded  ", QStringLiteral("padded")},
        {"\"  quoted  \"", QStringLiteral("  quoted  ")},
        {"say \"hi\" there", QStringLiteral("say hi there")},
        {"Rock,Pop", QStringLiteral("Rock,Pop")},
        {"\\x41\\102\\t\\q", QStringLiteral("AB\tq")},
        {"\\x0041f", QString(QChar(0x041F))},  // every hex digit belongs to the escape
        {"trailing\\", QStringLiteral("trailing")},
        {"@@home", QStringLiteral("@home")},
        // What QSettings would build an object of is text here, however it is spelt.
        {"@Variant(\\0\\0\\0\\x7f)", QStringLiteral("@Variant(") + QChar(0) + QChar(0) + QChar(0) +
                                         QChar(0x7F) + QStringLiteral(")")},
        {"\\x40Rect(1 2 3 4)", QStringLiteral("@Rect(1 2 3 4)")},
        {"@ByteArray(abc)", QStringLiteral("@ByteArray(abc)")},
        {"", QString()},
    };
    for (const auto& c : cases) {
        const QSettings::SettingsMap map = Parse(QByteArray("[G]\nKey=") + c.line + "\n");
        ASSERT_TRUE(map.contains(QStringLiteral("G/Key"))) << c.line;
        const QVariant value = map.value(QStringLiteral("G/Key"));
        // The empty value must be a QString as well, not an invalid variant; toString alone could
        // not tell them apart.
        EXPECT_EQ(value.typeId(), QMetaType::QString) << c.line;
        EXPECT_EQ(value.toString(), c.text) << c.line;
    }
}

TEST(PlainIniTest, GroupsKeysCommentsAndLineEnds) {
    // In names, %57 is W and %U00E9 is é, and a backslash in a key separates groups as a slash
    // does. Extra slashes collapse, so [/Panel/] with A//B/ gives Panel/A/B. Root under [General]
    // comes back without a group. CRLF and LF endings are mixed on purpose.
    const QSettings::SettingsMap map = Parse(
        "; comment\r\n# comment\r\nTop=1\r\n[Favorites]\r\n  Directory = /srv/a \r\n"
        "[General]\nRoot=2\n[%57indow]\nSub\\Key=3\nWeird%20Key%U00E9=4\n[/Panel/]\nA//B/=5\n");
    EXPECT_EQ(map.value(QStringLiteral("Top")).toString(), QStringLiteral("1"));
    EXPECT_EQ(map.value(QStringLiteral("Favorites/Directory")).toString(),
              QStringLiteral("/srv/a"));
    EXPECT_EQ(map.value(QStringLiteral("Root")).toString(), QStringLiteral("2"));
    EXPECT_EQ(map.value(QStringLiteral("Window/Sub/Key")).toString(), QStringLiteral("3"));
    EXPECT_EQ(map.value(QStringLiteral("Window/Weird Key\u00e9")).toString(), QStringLiteral("4"));
    EXPECT_EQ(map.value(QStringLiteral("Panel/A/B")).toString(), QStringLiteral("5"));
    // Six assignments give six entries, so neither comment line left a key behind.
    EXPECT_EQ(map.size(), 6);
}

TEST(PlainIniTest, AMalformedLineMakesTheTextMalformedAndTheOtherLinesAreRead) {
    // The bad line stands between two good groups, so the checks show that reading neither drops
    // what came before it nor stops at it.
    for (const char* line : {"[Unclosed", "no equals sign", "= value without a key"}) {
        const QSettings::SettingsMap map =
            Parse(QByteArray("[Window]\nX=1\n") + line + "\n[Panel]\nFloating=true\n", false);
        EXPECT_EQ(map.value(QStringLiteral("Window/X")).toString(), QStringLiteral("1")) << line;
        EXPECT_EQ(map.value(QStringLiteral("Panel/Floating")).toString(), QStringLiteral("true"))
            << line;
    }
}

}  // namespace
