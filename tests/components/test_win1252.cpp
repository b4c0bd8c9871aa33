// Windows-1252 texts at the widget boundary.
#include <QTest>

#include "qtest_suites.h"
#include "win1252.h"

// Checks the Windows-1252 mapping in both directions, for single characters and for whole texts.
class Win1252Test : public QObject {
    Q_OBJECT

private slots:
    void everyByteSurvivesARoundTrip()
    {
        std::string all;
        // Builds every byte from 0 to 255, so each must map to its own QChar and convert back
        // unchanged.
        for (int c = 0; c < 256; ++c) {
            all += static_cast<char>(c);
        }
        const QString text = FromWin1252(all);
        QCOMPARE(text.size(), qsizetype(256));
        QCOMPARE(ToWin1252(text), std::optional<std::string>(all));
    }

    void characters_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("unicode");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("bullet") << 0x95 << 0x2022;
        QTest::newRow("en dash") << 0x96 << 0x2013;
        QTest::newRow("right single quote") << 0x92 << 0x2019;
        QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
        // A byte the code page leaves undefined maps to the code point with the same number, which
        // is what lets all 256 bytes survive the round trip.
        QTest::newRow("undefined 0x81 stands for itself") << 0x81 << 0x0081;
        QTest::newRow("no-break space") << 0xA0 << 0x00A0;
        QTest::newRow("e acute") << 0xE9 << 0x00E9;
        QTest::newRow("y diaeresis") << 0xFF << 0x00FF;
    }

    void characters()
    {
        QFETCH(int, code);
        QFETCH(int, unicode);
        QCOMPARE(int(Win1252ToChar(static_cast<unsigned char>(code)).unicode()), unicode);
        // The reverse mapping must return the original byte.
        QCOMPARE(CharToWin1252(QChar(char16_t(unicode))), std::optional<unsigned char>(code));
    }

    void outsideTheCodePage()
    {
        // U+0080 is outside the code page because byte 0x80 maps to the euro sign; the other three
        // characters have no byte at all.
        for (char16_t u : {u'\u0142', u'\u0080', u'\u20AD', u'\u4E2D'}) {
            QVERIFY(!IsWin1252(QChar(u)));
        }
        // The strict conversion fails on any unmappable character. The lossy one writes ? in its
        // place and keeps the rest, with é as byte 0xE9.
        QCOMPARE(ToWin1252(QStringLiteral("caf\u00e9 \u0142")), std::nullopt);
        QCOMPARE(ToWin1252Lossy(QStringLiteral("caf\u00e9 \u0142")), std::string("caf\xE9 ?"));
    }
};

FTB_TEST_SUITE(Win1252Test)
#include "test_win1252.moc"
