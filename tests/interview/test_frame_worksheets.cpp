// Worksheet groups on the frame: opening, saving with the empty-worksheet rule and the default
// name, picking, deleting with renumbering, the direct variants, and the free-form list panel.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "navigator_bar.h"
#include "qtest_suites.h"
#include "screen_builder.h"
#include "text_label.h"
#include "test_screens.h"
#include "validation.h"

namespace {

// Worksheet group used by the spouse screen. Its saved rows live in the field kSpouseRows, found
// by offsetting the group by kWorksheetTagBase, and RowsOf reads that field.
constexpr int kSpouses = 19;
constexpr int kSpouseRows = kSpouses + kWorksheetTagBase;

// A worksheet row cut down to its number, tag and text. Defaulted equality lets QCOMPARE compare
// rows, and toString prints them when a comparison fails.
struct RowView {
    int number;
    int tag;
    std::string text;
    bool operator==(const RowView&) const = default;
};

// The text of a row's value (short texts are held inline); other types read empty.
std::string RowText(const FieldValue& v)
{
    // A small string keeps its length in bytes[0] with the characters after it. For example,
    // {3,'S','u','e'} reads as "Sue".
    if (v.type == dtSmallStr)
        return std::string(reinterpret_cast<const char*>(v.bytes.data()) + 1, v.bytes[0]);
    return v.type == dtString ? v.text : std::string();
}

// Flattens the group's stored rows in their stored order. A field with no rows gives an empty
// vector, so comparisons against an empty list still work.
std::vector<RowView> RowsOf(int field)
{
    std::vector<RowView> out;
    const FieldValue& f = FieldRecord(field);
    if (f.rows) {
        for (const WorksheetRow& r : *f.rows)
            out.push_back({r.number, r.tag, RowText(r.value)});
    }
    return out;
}

// QTest calls this overload to print compared vectors on failure and frees the buffer itself,
// which is why the text is copied with qstrdup. Each row prints as "number:tag=text ", for example
// "1:1100=Anne ".
char* toString(const std::vector<RowView>& rows)
{
    QByteArray text;
    for (const RowView& r : rows)
        text += QByteArray::number(r.number) + ':' + QByteArray::number(r.tag) + '=' + r.text.c_str() + ' ';
    return qstrdup(text.constData());
}

// Item texts of a list widget in row order, for comparing whole pick lists at once.
QStringList Names(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Text of the entry that stands for creating a new worksheet. The tests expect it as the last item
// of every worksheet pick list.
const QString kNew = QString::fromLatin1(kCreateWorksheetEntry);

}  // namespace

class FrameWorksheetsTest : public QObject {
    Q_OBJECT

private:
    // The spouse screen: name, given name and a check box, on worksheet `openAt` (0: a new one).
    static void SpouseScreen(int number, const int& openAt)
    {
        // The lambda captures openAt by reference, so it uses the caller's value at build time,
        // not at registration. Each test keeps openAt as a local that lives until the test ends.
        // The fields are 710 (name), 1100 (given name) and 1101 (check box).
        Scripts()[number].build = [&openAt](TChildForm* s) {
            build::TaxEdit(s, "TEName", QRect(10, 10, 150, 21), 710);
            build::TaxEdit(s, "TEGiven", QRect(10, 40, 150, 21), 1100);
            build::CheckBox(s, "CheckBoxMale", QRect(10, 70, 80, 17), "Male", 1101);
            FrameWnd->ActionPanel->show();
            // Zero opens the group on a fresh worksheet; any other value loads that existing
            // worksheet number.
            if (openAt == 0)
                FrameWnd->OpenWorksheetGroup(kSpouses);
            else
                FrameWnd->OpenWorksheetGroupAt(kSpouses, openAt);
        };
    }

    // Worksheets 1..n of the spouse group, named and with a given name.
    static void Spouses(TFrameWnd* frame, const QStringList& names)
    {
        // Each name is saved straight to worksheet i+1, with the lowercased name as the given name
        // ("Anne" gives "anne"). Field 1101 is never set here, so these worksheets hold no 1101
        // row.
        for (int i = 0; i < names.size(); ++i) {
            SetFieldStr(710, names[i].toStdString());
            SetFieldStr(1100, names[i].toLower().toStdString());
            frame->SaveWorksheetDirect(kSpouses, i + 1);
        }
        // Cleared so that later checks of DataChanged see only what the test itself caused.
        DataChanged = false;
    }

private slots:
    void aNewWorksheetIsSavedWithItsDefaultName()
    {
        FrameFixture f;
        int openAt = 0;
        SpouseScreen(7818, openAt);
        f.Start(7818);
        // Before any worksheet exists, the group opens on number 1 and the pick list holds only
        // the new-worksheet entry, selected.
        QCOMPARE(CurrentWorksheetGroup, kSpouses);
        QCOMPARE(CurrentWorksheetNumber, 1);
        QVERIFY(f.frame->WorksheetGroupOpen());
        QCOMPARE(f.frame->CurrentScreen()->WorksheetMarker(), kWorksheetMarkerOpen);
        QCOMPARE(Names(f.frame->lstPickList), QStringList{kNew});
        QCOMPARE(f.frame->lstPickList->currentRow(), 0);
        QCOMPARE(f.frame->fcOutlookBar1->Title(), QStringLiteral("Existing worksheets"));

        f.Find<TTaxEdit>("TEGiven")->setText(QStringLiteral("Anne"));
        f.Find<QCheckBox>("CheckBoxMale")->setChecked(false);
        // Pressing Next saves the worksheet and closes the group. The checks that follow show the
        // group and number back at 0, field 1100 emptied and the action panel hidden.
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        // Descending tag order; the unchecked box and the empty fields give no rows.
        QCOMPARE(RowsOf(kSpouseRows), (std::vector<RowView>{{1, 1100, "Anne"}, {1, 710, "Worksheet No.1"}}));
        QCOMPARE(CurrentWorksheetGroup, 0);
        QCOMPARE(CurrentWorksheetNumber, 0);
        QVERIFY(FieldEmpty(1100));
        QVERIFY(!f.frame->ActionPanel->isVisible());
        QVERIFY(!f.frame->WorksheetGroupOpen());
    }

    void anEmptiedWorksheetVanishes_data()
    {
        QTest::addColumn<bool>("details");
        // true sets SetEmptyWorksheetGoes, so an emptied worksheet is removed; false keeps it.
        QTest::newRow("the person's details screen") << true;
        QTest::newRow("another screen of the person") << false;
    }
    void anEmptiedWorksheetVanishes()
    {
        QFETCH(bool, details);
        FrameFixture f;
        int openAt = 2;
        SpouseScreen(7818, openAt);
        Spouses(f.frame, {"Anne", "Bob", "Carl"});
        // The show script sets the empty-worksheet rule each time the screen is shown, which
        // happens during f.Start below.
        Scripts()[7818].show = [details](TChildForm* s) { s->SetEmptyWorksheetGoes(details); };
        f.Start(7818);
        // openAt 2 loads the second saved worksheet, Bob.
        QCOMPARE(f.Find<TTaxEdit>("TEName")->text(), QStringLiteral("Bob"));
        QCOMPARE(Names(f.frame->lstPickList), (QStringList{"Anne", "Bob", "Carl", kNew}));
        QCOMPARE(f.frame->lstPickList->currentRow(), 1);

        f.Find<TTaxEdit>("TEName")->clear();
        // A given name of only spaces counts as empty: in the details case this worksheet is still
        // removed.
        f.Find<TTaxEdit>("TEGiven")->setText(QStringLiteral("  "));
        f.Find<QCheckBox>("CheckBoxMale")->setChecked(true);  // only entry fields decide
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        if (!details) {  // Bob stays, with his default name and the box
            // WorksheetColumn gives field 710 of each worksheet in number order; Bob's emptied
            // name is replaced by the default "Worksheet No.2".
            QCOMPARE(WorksheetColumn(kSpouses, 710), (std::vector<std::string>{"Anne", "Worksheet No.2", "Carl"}));
            return;
        }
        // With Bob removed, Carl moves from worksheet 3 to 2 and keeps his rows.
        QCOMPARE(RowsOf(kSpouseRows), (std::vector<RowView>{{1, 1100, "anne"},
                                                            {1, 710, "Anne"},
                                                            {2, 1100, "carl"},
                                                            {2, 710, "Carl"}}));
        // Removing a worksheet marks the data changed, although Spouses cleared the flag.
        QVERIFY(DataChanged);
    }

    void anEditedWorksheetKeepsItsPlace()
    {
        FrameFixture f;
        int openAt = 1;
        SpouseScreen(7818, openAt);
        Spouses(f.frame, {"Anne", "Bob"});
        f.Start(7818);
        f.Find<TTaxEdit>("TEName")->clear();  // a name left empty gets the default
        f.Find<QCheckBox>("CheckBoxMale")->setChecked(true);
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        // Worksheet 1 now has three rows (1101, 1100, 710) and worksheet 2 keeps its two, five in
        // all. The check box row reads empty text because RowText reads only string types.
        const std::vector<RowView> rows = RowsOf(kSpouseRows);
        QCOMPARE(rows.size(), std::size_t(5));
        QCOMPARE(rows[0], (RowView{1, 1101, ""}));
        QCOMPARE(rows[2], (RowView{1, 710, "Worksheet No.1"}));
        QCOMPARE(rows[3], (RowView{2, 1100, "bob"}));
    }

    void pickingAnotherWorksheet()
    {
        FrameFixture f;
        int openAt = 1;
        SpouseScreen(7818, openAt);
        Spouses(f.frame, {"Anne", "Bob", "Carl"});
        f.Start(7818);
        // Show count taken before the pick, so the check below counts only the show caused by
        // picking.
        const int shows = TTestScreen::shows;
        f.Find<TTaxEdit>("TEGiven")->setText(QStringLiteral("annie"));
        // The click goes through the list's viewport at the item's centre, as a real mouse click
        // would.
        const QRect r = f.frame->lstPickList->visualItemRect(f.frame->lstPickList->item(2));
        QTest::mouseClick(f.frame->lstPickList->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(CurrentWorksheetNumber, 3);
        QCOMPARE(f.frame->SelectedWorksheet(), 3);
        QCOMPARE(f.Find<TTaxEdit>("TEName")->text(), QStringLiteral("Carl"));
        QCOMPARE(TTestScreen::shows, shows + 1);  // the screen shows itself again for the worksheet
        // Picking another worksheet first saves the edit to worksheet 1: "annie" replaces "anne".
        QCOMPARE(RowsOf(kSpouseRows).at(0), (RowView{1, 1100, "annie"}));

        // The navigator's list of worksheets picks the same way.
        QCOMPARE(f.frame->fcOutlookBar1->Count(), 4);
        QCOMPARE(f.frame->fcOutlookBar1->Selected(), 2);
        // Picking index 1 in the navigator loads worksheet 2, and the pick list's current row
        // follows it.
        f.frame->NavigatorMouseUp(1);
        QCOMPARE(f.Find<TTaxEdit>("TEName")->text(), QStringLiteral("Bob"));
        QCOMPARE(f.frame->lstPickList->currentRow(), 1);
    }

    void pickingAfterEmptyingFollowsThePickedWorksheet()
    {
        FrameFixture f;
        int openAt = 1;
        SpouseScreen(7818, openAt);
        Spouses(f.frame, {"Anne", "Bob", "Carl"});
        f.Start(7818);
        // Both entry fields are emptied, so saving on the pick removes Anne's worksheet, and the
        // picked worksheet moves down one number.
        f.Find<TTaxEdit>("TEName")->clear();
        f.Find<TTaxEdit>("TEGiven")->clear();
        f.frame->PickListClick(2);  // Carl, who becomes worksheet 2 as Anne goes
        QCOMPARE(f.Find<TTaxEdit>("TEName")->text(), QStringLiteral("Carl"));
        QCOMPARE(CurrentWorksheetNumber, 2);
        QCOMPARE(Names(f.frame->lstPickList), (QStringList{"Bob", "Carl", kNew}));
    }

    void aRefusedLeaveKeepsThePick()
    {
        FrameFixture f;
        int openAt = 2;
        SpouseScreen(7818, openAt);
        // The screen refuses to be left, so the pick below must be undone.
        Scripts()[7818].canLeave = [] { return false; };
        Spouses(f.frame, {"Anne", "Bob"});
        f.Start(7818);
        f.frame->lstPickList->setCurrentRow(0);
        f.frame->PickListClick(0);
        // Although the test set row 0, the frame puts the list back on row 1 and keeps worksheet 2
        // loaded.
        QCOMPARE(f.frame->lstPickList->currentRow(), 1);
        QCOMPARE(CurrentWorksheetNumber, 2);
        QCOMPARE(f.Find<TTaxEdit>("TEName")->text(), QStringLiteral("Bob"));
    }

    void deleteRenumbersTheRest_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");  // 0 No, 1 Yes, 2 Yes but the deletion check refuses
        QTest::addColumn<QStringList>("names");
        // loaded is TEName after the press. Deleting the middle worksheet loads Carl, who takes
        // its place. Deleting the last leaves the name empty. When nothing is deleted, Anne
        // (opened at 1) stays.
        QTest::addColumn<QString>("loaded");
        QTest::newRow("middle") << 1 << 1 << QStringList{"Anne", "Carl", kNew} << "Carl";
        QTest::newRow("last") << 2 << 1 << QStringList{"Anne", "Bob", kNew} << "";
        QTest::newRow("answered No") << 1 << 0 << QStringList{"Anne", "Bob", "Carl", kNew} << "Anne";
        QTest::newRow("refused by the check") << 1 << 2 << QStringList{"Anne", "Bob", "Carl", kNew} << "Anne";
    }
    void deleteRenumbersTheRest()
    {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QStringList, names);
        QFETCH(QString, loaded);
        FrameFixture f;
        int openAt = 1;
        SpouseScreen(7818, openAt);
        Spouses(f.frame, {"Anne", "Bob", "Carl"});
        std::vector<std::pair<int, int>> asked;
        // Records which group and 1-based number the frame asks about, and refuses only in the
        // answer-2 rows.
        f.frame->ConfirmWorksheetDeletion = [&](int group, int number) {
            asked.emplace_back(group, number);
            return answer != 2;
        };
        f.Start(7818);
        f.frame->lstPickList->setCurrentRow(row);
        // The prompt is scripted to answer No only in the answer-0 row.
        f.prompts.Expect(answer == 0 ? PromptAnswer::No : PromptAnswer::Yes);
        QTest::mouseClick(f.frame->btnRemove, Qt::LeftButton);
        QCOMPARE(f.prompts.Shown().at(0).text, std::string("Are you sure you want to delete the selected worksheet?"));
        QCOMPARE(f.prompts.Shown().at(0).buttons, PromptButtons::YesNo);
        // The deletion check is asked only after a Yes; after a No, asked stays empty.
        if (answer != 0)
            QCOMPARE(asked, (std::vector<std::pair<int, int>>{{kSpouses, row + 1}}));
        QCOMPARE(Names(f.frame->lstPickList), names);
        QCOMPARE(f.Find<TTaxEdit>("TEName")->text(), loaded);
        // DataChanged is set only when a worksheet really went.
        QCOMPARE(DataChanged, answer == 1);
        // The highest worksheet number left must equal the listed worksheets, not counting the new
        // entry. In the middle row, three names give a highest number of 2.
        int highest = 0;
        for (const RowView& r : RowsOf(kSpouseRows))
            highest = std::max(highest, r.number);
        QCOMPARE(highest, static_cast<int>(names.size()) - 1);
    }

    void directVariantsLeaveNothingOpen()
    {
        FrameFixture f;
        Spouses(f.frame, {"Anne", "Bob"});
        // Loading directly sets the current group with no screen and no opened group panel.
        f.frame->LoadWorksheetDirect(kSpouses, 2);
        QCOMPARE(GetFieldStr(710), std::string("Bob"));
        QCOMPARE(CurrentWorksheetGroup, kSpouses);
        SetFieldStr(710, "");
        SetFieldVal(1106, 1);
        // Saving directly ends the group and empties the working fields, as a Next press does. The
        // name emptied above gets the default.
        f.frame->SaveWorksheetDirect(kSpouses, 2);
        QCOMPARE(CurrentWorksheetGroup, 0);
        QCOMPARE(CurrentWorksheetNumber, 0);
        QVERIFY(FieldEmpty(1100));
        const std::vector<RowView> rows = RowsOf(kSpouseRows);
        // Worksheet 1 keeps its two rows, and worksheet 2 has 1106, 1100 and 710 in descending tag
        // order. That puts 1106 at index 2 and the default name at index 4.
        QCOMPARE(rows.size(), std::size_t(5));
        QCOMPARE(rows[2], (RowView{2, 1106, ""}));
        QCOMPARE(rows[4], (RowView{2, 710, "Worksheet No.2"}));
    }

    // Saving with no screen to judge by keeps the worksheet, whatever its fields hold.
    void savingWithoutAScreenKeepsTheWorksheet()
    {
        FrameFixture f;
        Spouses(f.frame, {"Anne"});
        f.frame->OpenWorksheetGroupAt(kSpouses, 1);
        f.frame->SaveWorksheet();
        QCOMPARE(RowsOf(kSpouseRows), (std::vector<RowView>{{1, 1100, "anne"}, {1, 710, "Anne"}}));
        // The save leaves the group open, so it is closed here before checking that the group is
        // back at 0.
        f.frame->CloseWorksheetGroup();
        QCOMPARE(CurrentWorksheetGroup, 0);
    }

    void namesComeFromTheNameRows()
    {
        FrameFixture f;
        FieldValue small;
        small.type = dtSmallStr;
        // Length byte 3 followed by the three characters, read inline by the frame.
        small.bytes = {3, 'S', 'u', 'e'};
        FieldValue number;
        number.type = dtNumeric;
        FieldValue rows;
        rows.type = dtWorksheet;
        // Only tag-710 rows name a worksheet. Worksheet 2's name row is numeric, so its name is
        // empty but it still gets a place; the new entry follows.
        rows.rows = std::vector<WorksheetRow>{{1, 710, small}, {2, 710, number}, {2, 1100, number}};
        PutFieldRecord(kSpouseRows, rows);
        f.frame->OpenWorksheetGroupAt(kSpouses, 1);
        QCOMPARE(f.frame->WorksheetNames(), (QStringList{"Sue", "", kNew}));
    }

    void freeFormPanel()
    {
        FrameFixture f;
        int picks = 0;
        QString picked = QStringLiteral("unset");
        // Counts each pick and records the frame's selection at the moment the screen is told.
        Scripts()[7803].listPicked = [&] {
            ++picks;
            picked = f.frame->FreeFormSelection();
        };
        f.Start(7803);
        // Showing this panel makes it visible, gives the list a light yellow base colour and puts
        // TextLbl3 on section 1.
        f.frame->ShowFreeFormPanel(QStringLiteral("PanelFreeFormSelect"));
        QVERIFY(f.frame->PanelFreeFormSelect->isVisible());
        QCOMPARE(f.frame->ListBoxFFS->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x90));
        QCOMPARE(f.frame->TextLbl3->CurrentSection(), 1);
        f.frame->ListBoxFFS->addItems({"You", "Anne", kNew});

        f.frame->ListBoxFFSClick(1);
        QCOMPARE(picks, 1);
        QCOMPARE(picked, QStringLiteral("Anne"));
        // Picking the new-worksheet entry reports an empty selection, not its text.
        f.frame->ListBoxFFSClick(2);
        QCOMPARE(picks, 2);
        QCOMPARE(picked, QString());

        // Two Ok answers are queued, one for each delete press. The first press shows the default
        // refusal; the second shows the message set in between.
        f.prompts.Expect(PromptAnswer::Ok).Expect(PromptAnswer::Ok);
        QTest::mouseClick(f.frame->BitBtn2, Qt::LeftButton);
        f.frame->SetFreeFormDeleteMessage("You can not delete maintenance worksheets from this panel");
        QTest::mouseClick(f.frame->BitBtn2, Qt::LeftButton);
        QCOMPARE(f.prompts.Shown().at(0).text,
                 std::string("Worksheets cannot be deleted. Edit existing worksheets only."));
        QCOMPARE(f.prompts.Shown().at(1).text,
                 std::string("You can not delete maintenance worksheets from this panel"));

        // The navigator variant of the panel uses a purple base colour, section 2, and starts with
        // no selection.
        f.frame->ShowFreeFormPanel(QStringLiteral("PanelFTBNavigator"));
        QCOMPARE(f.frame->ListBoxFFS->palette().color(QPalette::Base), QColor(0x80, 0x00, 0x80));
        QCOMPARE(f.frame->TextLbl3->CurrentSection(), 2);
        QCOMPARE(f.frame->FreeFormSelection(), QString());
        // An unknown panel name changes nothing, and an empty name hides the panel.
        f.frame->ShowFreeFormPanel(QStringLiteral("SomethingElse"));
        QCOMPARE(f.frame->FreeFormPanelName(), QStringLiteral("PanelFTBNavigator"));
        QVERIFY(f.frame->PanelFreeFormSelect->isVisible());
        f.frame->ShowFreeFormPanel(QString());
        QVERIFY(!f.frame->PanelFreeFormSelect->isVisible());
    }
};

FTB_TEST_SUITE(FrameWorksheetsTest)
#include "test_frame_worksheets.moc"
