// The screen base, the factory table, the screen builders and the navigator bar.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <array>

#include "child_form.h"
#include "control_binding.h"
#include "navigator.h"
#include "navigator_bar.h"
#include "qtest_suites.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_factory.h"
#include "text_label.h"
#include "xgrid.h"

namespace {

// One class for several numbers: it tells its pages apart by ScreenItem.
class TSharedScreen : public TChildForm {
public:
    // Copies ScreenItem when built, so the page a shared class shows is fixed by ScreenItem at
    // creation; the factory test sets it before each CreateScreen.
    TSharedScreen() : item(ScreenItem) {}
    int item;
};

class TOtherScreen : public TChildForm {};

// Two numbers share TSharedScreen and 7805 falls in a gap between entries, so a lookup must match
// the exact number, not a range.
const std::array<TScreenClass, 3> kTable{{
    {7803, "TOtherScreen", &NewScreen<TOtherScreen>},
    {7804, "TSharedScreen", &NewScreen<TSharedScreen>},
    {7812, "TSharedScreen", &NewScreen<TSharedScreen>},
}};

}  // namespace

class ScreenFactoryTest : public QObject {
    Q_OBJECT

private slots:
    // An empty class name means no entry: 7802 is before the first, 7805 in the gap, 7860 past the
    // last and 8001 in another section.
    void theFactoryCreatesByNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("className");
        QTest::newRow("own class") << 7803 << "TOtherScreen";
        QTest::newRow("shared class, first page") << 7804 << "TSharedScreen";
        QTest::newRow("shared class, another page") << 7812 << "TSharedScreen";
        QTest::newRow("before the module's screens") << 7802 << "";
        QTest::newRow("not built") << 7805 << "";
        QTest::newRow("past the last") << 7860 << "";
        QTest::newRow("other section") << 8001 << "";
    }
    void theFactoryCreatesByNumber()
    {
        QFETCH(int, number);
        QFETCH(QString, className);
        // Sets the running number the way a screen sees it: 7812 becomes section 78, item 12.
        ScreenSection = number / 100;
        ScreenItem = number % 100;
        // Created twice to show that each call builds a new screen; unique_ptr owns them because
        // they come without a parent.
        std::unique_ptr<TChildForm> a(CreateScreen(kTable, number));
        std::unique_ptr<TChildForm> b(CreateScreen(kTable, number));
        const TScreenClass* entry = FindScreenClass(kTable, number);
        if (className.isEmpty()) {
            QVERIFY(!a);
            QVERIFY(!entry);
            return;
        }
        QVERIFY(a && b);
        QVERIFY(a != b);  // a new screen every time
        QCOMPARE(QString::fromLatin1(entry->className), className);
        QVERIFY(!a->parent());
        if (auto* shared = dynamic_cast<TSharedScreen*>(a.get()))
            QCOMPARE(shared->item, number % 100);
    }

    // The frame creates from the table the module installs; before that, and for a number the table
    // lacks, there is no screen and the interview ends there.
    void theModuleTableIsTheOneInstalled()
    {
        // Before a table is installed the module table is empty and CreateScreen by number alone
        // gives nothing.
        QVERIFY(ModuleScreenTable().empty());
        QVERIFY(!CreateScreen(7803));
        SetModuleScreenTable(kTable);
        std::unique_ptr<TChildForm> screen(CreateScreen(7803));
        QVERIFY(dynamic_cast<TOtherScreen*>(screen.get()));
        QVERIFY(!CreateScreen(7805));
        // Installing an empty table puts the global table back to how this test found it, so later
        // tests again start without one.
        SetModuleScreenTable({});
        QVERIFY(!CreateScreen(7803));
    }

    // A new screen is hidden, sized to the design surface, with the worksheet marker closed and
    // zero icon kind and help context.
    void aScreenStartsHiddenOnTheDesignSurface()
    {
        TChildForm screen;
        QVERIFY(screen.isHidden());
        QCOMPARE(screen.size(), QSize(kScreenDesignWidth, kScreenDesignHeight));
        QCOMPARE(screen.WorksheetMarker(), kWorksheetMarkerClosed);
        QCOMPARE(screen.IconKind(), 0);
        QCOMPARE(screen.HelpContext(), 0);
        screen.SetCaption(QStringLiteral("Capitalised Maintenance"));
        QCOMPARE(screen.windowTitle(), QStringLiteral("Capitalised Maintenance"));
        // HelpContext is also a Qt property: reading it, and writing 581 through setProperty, meet
        // the same value as the accessors.
        QCOMPARE(screen.property("HelpContext").toInt(), 0);
        screen.setProperty("HelpContext", 581);
        QCOMPARE(screen.HelpContext(), 581);
    }

    void buildersNameBindAndNumberControls()
    {
        TChildForm screen;
        // The raw string keeps the mark-up tags exactly; each list item comes back as one line of
        // the label.
        TTextLbl* text = build::TextLabel(&screen, "TextLbl1", QRect(10, 10, 600, 40),
                                          {R"(<T1>Did you care for a child?<.>)", "second line"});
        TaxEditSettings money;
        money.NumericType = TNumericType::ntCurrency;
        money.MaxLength = 9;
        // 1101 is the tag BoundTag reads back; a Label built without one reads 0.
        TTaxEdit* edit = build::TaxEdit(&screen, "TEPB", QRect(300, 60, 100, 21), 1101, money);
        QLabel* label = build::Label(&screen, "Label2", QRect(10, 60, 100, 17), "Amount");
        QGroupBox* group = build::GroupBox(&screen, "GroupBox1", QRect(10, 100, 200, 80), "Sex");
        // The check boxes are children of the group box, so their tab order counts within it from
        // 0.
        QCheckBox* male = build::CheckBox(group, "CheckBoxMale", QRect(10, 20, 80, 17), "Male", 1120);
        QCheckBox* female = build::CheckBox(group, "CheckBoxFemale", QRect(10, 40, 80, 17), "Female", 1121);
        // Each column spec begins with its heading, read back from row 0 by Cells; two specs give
        // two columns and the last argument six rows.
        TXGrid* grid = build::Table(&screen, "XGrid1", QRect(10, 200, 400, 120), 1250,
                                    {"Start\rdate|2|2|10||F|F||-1|0|", "End\rdate|2|2|10||F|F||-1|0|"}, 6);

        QCOMPARE(text->Text(), (QStringList{"<T1>Did you care for a child?<.>", "second line"}));
        QCOMPARE(edit->objectName(), QStringLiteral("TEPB"));
        QCOMPARE(edit->geometry(), QRect(300, 60, 100, 21));
        QCOMPARE(BoundTag(edit), 1101);
        QCOMPARE(edit->NumericType(), TNumericType::ntCurrency);
        QCOMPARE(edit->MaxLength(), 9);
        QCOMPARE(BoundTag(label), 0);
        QCOMPARE(male->text(), QStringLiteral("Male"));
        QCOMPARE(BoundTag(female), 1121);
        QCOMPARE(grid->ColCount(), 2);
        QCOMPARE(grid->RowCount(), 6);
        QCOMPARE(grid->Cells(1, 0), QStringLiteral("End\rdate"));
        QCOMPARE(BoundTag(grid), 1250);

        // Tab orders count the focusable controls of each parent in creation order.
        QCOMPARE(TabOrderOf(edit), 0);
        // The screen's count skips the Label and the text label, which are not windowed: the edit
        // is 0, the group 1 and the grid 2.
        QCOMPARE(TabOrderOf(group), 1);
        QCOMPARE(TabOrderOf(grid), 2);
        QCOMPARE(TabOrderOf(male), 0);
        QCOMPARE(TabOrderOf(female), 1);
        QVERIFY(!IsWindowedControl(label));
        QVERIFY(!IsWindowedControl(text));
        // A control made without the builders counts by its place.
        auto* plain = new QLineEdit(&screen);
        // Made after the grid, the plain edit takes the next place, 3.
        QCOMPARE(TabOrderOf(plain), 3);
    }

    // Entries in order are 7804, 7809, 7827, 7839, 7839 and -1; the rows fit choosing the last
    // entry of the screen's section numbered at or below it, so 7830 gives 2 and 7803 gives -1.
    void navigatorSelectsTheSectionOfTheScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("selected");
        QTest::newRow("first screen of a section") << 7827 << -1 << 2;
        QTest::newRow("inside the section") << 7830 << -1 << 2;
        QTest::newRow("before every entry") << 7803 << -1 << -1;
        // 7839 appears twice: an entry already selected among the equals keeps the selection,
        // otherwise the first of them, 3, is taken.
        QTest::newRow("tie: the selected one stays") << 7840 << 4 << 4;
        QTest::newRow("tie: otherwise the first") << 7840 << -1 << 3;
        // 7901 is in section 79, where no entry lies, so none is selected even though every entry
        // is below it.
        QTest::newRow("another section") << 7901 << -1 << -1;
    }
    void navigatorSelectsTheSectionOfTheScreen()
    {
        QFETCH(int, screen);
        QFETCH(int, previous);
        QFETCH(int, selected);
        TNavigatorBar bar;
        bar.AddEntry(QStringLiteral("Start of FTB"), 7804);
        bar.AddEntry(QStringLiteral("Your residency"), 7809);
        bar.AddEntry(QStringLiteral("Dependant details"), 7827);
        bar.AddEntry(QStringLiteral("List of maintenance payers"), 7839);
        bar.AddEntry(QStringLiteral("Same number"), 7839);
        bar.AddEntry(QStringLiteral("FTB claim is not complete"), -1);
        bar.SetSelected(previous);
        SyncNavigator(bar, screen);
        QCOMPARE(bar.Selected(), selected);
    }

    void navigatorReportsTheEntryUnderTheMouse()
    {
        TNavigatorBar bar;
        bar.resize(160, 300);
        bar.AddEntry(QStringLiteral("Start of FTB"), 7804);
        bar.AddEntry(QStringLiteral("Your residency"), 7809);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QSignalSpy ups(&bar, &TNavigatorBar::entryMouseUp);
        QListWidget* tree = bar.Tree();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->item(1)).center());
        // A click below every item reports -1 rather than the nearest entry.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, tree->viewport()->height() - 3));
        QCOMPARE(ups.count(), 2);
        QCOMPARE(ups.at(0).at(0).toInt(), 1);
        QCOMPARE(ups.at(1).at(0).toInt(), -1);
        QCOMPARE(bar.EntryScreen(1), 7809);
        QCOMPARE(bar.Title(), QStringLiteral("FTB Navigator"));
        QCOMPARE(bar.TitleButton()->objectName(), QStringLiteral("fcNavTitle"));
        QCOMPARE(tree->objectName(), QStringLiteral("fcNavigator"));
    }
};

FTB_TEST_SUITE(ScreenFactoryTest)
#include "test_screen_factory.moc"
