// The save dialog's file-name rules: which names are accepted, what they become, and what may be
// typed.
#include <QTest>

#include "qtest_suites.h"
#include "save_name.h"

// Tests the functions behind the save dialog's names. ValidateFileName turns a typed name and a
// folder into a full .TAX path, or marks the name invalid or of the wrong extension.
// SaveNameKeyAccepted decides each keystroke against the text it would join, and FileNamePart
// takes the name from a path. The data rows trace the cases; each check compares the flags and,
// only for accepted names, the chosen path.
class SaveNameTest : public QObject {
    Q_OBJECT

private slots:
    void validate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");  // empty when refused
        QTest::addColumn<bool>("wrongExtension");

        // Accepted names are trimmed, uppercased and joined to the folder with .TAX; the blank in
        // the folder is kept as it is.
        QTest::newRow("no extension") << "smith" << "/home/Jo Doe/SMITH.TAX" << false;
        QTest::newRow("a final point") << "smith." << "/home/Jo Doe/SMITH.TAX" << false;
        QTest::newRow("the extension in any case") << "Smith.Tax" << "/home/Jo Doe/SMITH.TAX" << false;
        QTest::newRow("blanks around") << "  smith  " << "/home/Jo Doe/SMITH.TAX" << false;
        // Inner blanks, dashes and tildes pass validation, although the key filter refuses a typed
        // space or tilde.
        QTest::newRow("inner blank, dash, tilde") << "j smith-2~" << "/home/Jo Doe/J SMITH-2~.TAX" << false;
        // Any extension other than tax, and a name that is only a point and an extension, count as
        // a wrong extension.
        QTest::newRow("another extension") << "smith.txt" << "" << true;
        QTest::newRow("the bare extension") << ".tax" << "" << true;
        QTest::newRow("an extension that only starts right") << "smith.taxes" << "" << true;
        QTest::newRow("a leading point") << ".smith" << "" << true;
        // "..tax", an empty name, a lone point, slashes and a non-ASCII letter are simply invalid,
        // not a wrong extension.
        QTest::newRow("a leading point before tax") << "..tax" << "" << false;
        QTest::newRow("nothing typed") << "" << "" << false;
        QTest::newRow("a lone point") << "." << "" << false;
        QTest::newRow("a slash") << "a/b" << "" << false;
        QTest::newRow("a slash before the extension") << "../x.tax" << "" << false;
        // Built from Latin-1, so the é stays a single byte once validate converts it.
        QTest::newRow("an accented letter") << QString::fromLatin1("caf\xe9") << "" << false;
    }

    void validate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(bool, wrongExtension);
        // toLatin1 gives the byte string the function takes; the folder contains a blank to show
        // it is joined unchanged.
        const SaveNameCheck check = ValidateFileName(typed.toLatin1().toStdString(), "/home/Jo Doe");
        // Refused exactly when no chosen name is expected.
        QCOMPARE(check.invalid, chosen.isEmpty());
        QCOMPARE(check.wrongExtension, wrongExtension);
        if (!check.invalid)
            QCOMPARE(QString::fromStdString(check.chosenName), chosen);
    }

    void folderWithTrailingSlash()
    {
        // A folder that already ends in a slash gets no second one.
        QCOMPARE(ValidateFileName("a", "/").chosenName, std::string("/A.TAX"));
        QCOMPARE(ValidateFileName("a", "/tmp/").chosenName, std::string("/tmp/A.TAX"));
    }

    void keys_data()
    {
        // remaining is the text the key would join; a point is refused only when that text already
        // holds one.
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("letter") << "" << "q" << true;
        QTest::newRow("capital") << "ab" << "Q" << true;
        QTest::newRow("digit") << "ab" << "7" << true;
        QTest::newRow("dash") << "ab" << "-" << true;
        QTest::newRow("first point") << "ab" << "." << true;
        QTest::newRow("second point") << "a.b" << "." << false;
        // Backspace passes even when a point is present.
        QTest::newRow("backspace") << "a.b" << "\b" << true;
        QTest::newRow("slash") << "ab" << "/" << false;
        QTest::newRow("backslash") << "ab" << "\\" << false;
        QTest::newRow("space") << "ab" << " " << false;
        QTest::newRow("tilde") << "ab" << "~" << false;
        QTest::newRow("colon") << "ab" << ":" << false;
    }

    void keys()
    {
        QFETCH(QString, remaining);
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        // Only the key's first Latin-1 byte is passed, one character per row.
        QCOMPARE(SaveNameKeyAccepted(remaining.toStdString(), key.toLatin1().at(0)), accepted);
    }

    void fileNamePart()
    {
        QCOMPARE(FileNamePart("/data/SMITH.TAX"), std::string("SMITH.TAX"));
        QCOMPARE(FileNamePart("SMITH.TAX"), std::string("SMITH.TAX"));
        // A path ending in a slash has no name part, so the result is empty.
        QCOMPARE(FileNamePart("/data/"), std::string());
    }
};

FTB_TEST_SUITE(SaveNameTest)
#include "test_main_form_save_name.moc"
