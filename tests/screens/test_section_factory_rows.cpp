// The dependant and maintenance sections of the production table: each number creates its class
// with the form properties of its row (help topic, icon kind, caption) and the design size. On a
// fresh store no person is chosen, so only the dependant's details, which start a new dependant's
// worksheet as they are made, carry the open-worksheet marker.
#include <QTest>

#include <memory>

#include "child_form.h"
#include "screen_factory.h"
#include "screen_fixture.h"
#include "screen_protocol.h"
#include "screen_table.h"
#include "qtest_suites.h"

namespace {

// Checks that the production table and the screen factory agree, with one data row per screen
// number. The _data slot lists each number with the class it must build, its help context, icon
// kind, caption and expected worksheet marker. The test slot looks the number up, sets the section
// and item globals, creates the form, and compares each property and the design size. Rows give a
// caption only where it differs from kDefaultCaption.
const QString kDefaultCaption = QStringLiteral("Family Tax Benefit");

}  // namespace

class SectionFactoryRowsTest : public QObject {
    Q_OBJECT

private slots:
    void rowsMatchTheScreenList_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("help");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("marker");
        // Names each row by its number, so a failure points at the screen. The marker column is
        // derived rather than listed: 7827 gives kWorksheetMarkerOpen, and 7828 or any maintenance
        // number gives kWorksheetMarkerClosed.
        const auto row = [](int number, const char* cls, int help, int icon, const QString& caption = kDefaultCaption) {
            QTest::newRow(QByteArray::number(number).constData())
                << number << QString::fromLatin1(cls) << help << icon << caption
                << (number == 7827 ? kWorksheetMarkerOpen : kWorksheetMarkerClosed);
        };
        // Dependants.
        row(7827, "TQFTB_09", 550, kIconForm);
        row(7828, "TQFTB_39", 557, kIconForm);
        row(7829, "TQFTB_40", 557, kIconQuestion);
        row(7830, "TQFTB_11", 522, kIconForm);
        row(7831, "TQFTB_12", 522, kIconInformation);
        row(7832, "TQFTB_49", 585, kIconForm);
        row(7833, "TQFTB_13_Alternative", 569, kIconForm);
        row(7834, "TQFTB_35", 570, kIconForm, QStringLiteral("Shared Care and Shared Care Percentage"));
        row(7835, "TQFTB_14", 571, kIconForm);
        row(7836, "TQFTB_15", 550, kIconQuestion);
        // Maintenance.
        const QString notRequired = QStringLiteral("Maintenance Information not Required");
        // Numbers 7838, 7841 and 7850 all map to TQFTB_33 with the same help, icon and caption, so
        // one class serves several places in the section.
        row(7838, "TQFTB_33", 574, kIconInformation, notRequired);
        row(7839, "TQFTB_32", 573, kIconForm);
        row(7840, "TQFTB_34", 573, kIconQuestion);
        row(7841, "TQFTB_33", 574, kIconInformation, notRequired);
        row(7843, "TQFTB_47", 583, kIconQuestion);
        row(7844, "TQFTB_48", 583, kIconQuestion);
        row(7845, "TQFTB_30", 579, kIconQuestion, QStringLiteral("Capitalised Spousal Maintenance"));
        row(7846, "TQFTB_19a", 581, kIconForm);
        row(7847, "TQFTB_20", 582, kIconForm, QStringLiteral("Non-Capitalised Spousal Maintenance"));
        row(7848, "TQFTB_57", 583, kIconQuestion);
        row(7850, "TQFTB_33", 574, kIconInformation, notRequired);
        row(7851, "TQFTB_45", 576, kIconQuestion);
        row(7852, "TQFTB_46", 575, kIconQuestion);
        row(7853, "TQFTB_19", 577, kIconForm);
        row(7854, "TQFTB_31", 579, kIconForm, QStringLiteral("Capitalised Maintenance"));
        row(7855, "TQFTB_18", 581, kIconForm, QStringLiteral("Capitalised Maintenance"));
        row(7856, "TQFTB_17", 582, kIconForm, QStringLiteral("Non-Capitalised Maintenance"));
        row(7857, "TQFTB_56", 576, kIconQuestion);
    }
    void rowsMatchTheScreenList()
    {
        QFETCH(int, number);
        QFETCH(QString, className);
        QFETCH(int, help);
        QFETCH(int, icon);
        QFETCH(QString, caption);
        QFETCH(int, marker);
        // Built first and kept for the whole row, so the factory reads a store that no earlier row
        // has touched.
        ScreenRun run(ProductionScreenTable());  // a fresh store, protocol and prompts
        const TScreenClass* entry = FindScreenClass(ProductionScreenTable(), number);
        QVERIFY(entry);
        QCOMPARE(QString::fromLatin1(entry->className), className);
        // Splits the number into the globals before the form is built; for example, 7834 gives
        // section 78 and item 34.
        ScreenSection = number / 100;
        ScreenItem = number % 100;
        // Owns the created form, so it is destroyed when the row ends.
        std::unique_ptr<TChildForm> screen(CreateScreen(ProductionScreenTable(), number));
        QVERIFY(screen);
        // Compares the built object's own class, which catches a factory that returns a different
        // class from the one the table entry names.
        QCOMPARE(QString::fromLatin1(screen->metaObject()->className()), className);
        QCOMPARE(screen->HelpContext(), help);
        QCOMPARE(screen->IconKind(), icon);
        QCOMPARE(screen->Caption(), caption);
        QCOMPARE(screen->WorksheetMarker(), marker);
        QCOMPARE(screen->size(), QSize(kScreenDesignWidth, kScreenDesignHeight));
    }
};

FTB_TEST_SUITE(SectionFactoryRowsTest)
#include "test_section_factory_rows.moc"
