// The notes window: opened by the main window's notes button, kept in tag 399 as a line list,
// refusing what the data file cannot carry, and travelling in the data file.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <optional>

#include "data_file.h"
#include "interview_harness.h"
#include "main_form.h"
#include "main_form_fixture.h"
#include "notes_form.h"
#include "qtest_suites.h"
#include "run_state.h"
#include "run_state_module.h"
#include "screenshots.h"
#include "scripted_prompts.h"
#include "screen_protocol.h"

namespace {

// Exercises the notes window, both from the main window and through the module's exports. The
// fixture builds the main window on demand and opens the notes with its tool button, and Type
// sends characters as key text so that ones missing from any keyboard still arrive. Tests check
// that the memo's lines reach kNotesTag as a list only when the window closes, and that characters
// without a Windows-1252 code are refused. Others check that a lodged return's notes cannot
// change, and that notes are written by autosave and survive a save and reload. cleanup deletes
// the window, delivers deferred deletes and frees the store, in that order.
const std::string kIdentity = "Jane Citizen 123-456-782";

// Types `text` one character (or surrogate pair) a key, as a keyboard with any layout would.
void Type(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate goes out with the low one after it as a single key, so an emoji reaches
        // the widget whole; i then skips the low half.
        const qsizetype n = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString key = text.mid(i, n);
        i += n - 1;
        // Key_unknown with text means only the text counts, whatever the keyboard layout.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, key, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, key, Qt::NoModifier);
    }
}

// Runs pending deleteLater calls now, so a closed window is really gone before a QPointer is
// checked or the store is freed.
void DeliverDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class NotesFormTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Set as the module's notify window in init and cleared in cleanup.
    HostRecorder host_;
    ScriptedPrompts* prompts_ = nullptr;
    std::optional<TInterviewScope> interview_;  // one for each test
    TMainForm* form_ = nullptr;

    // The main window of the window tests; the tests through the exports use the module's own.
    TMainForm* Form()
    {
        // Built on first use and shown; the flag is cleared after the window is built, so each
        // test starts unchanged.
        if (!form_) {
            form_ = new TMainForm;
            form_->show();
            DataChanged = false;
        }
        return form_;
    }
    QToolButton* NotesBtn() { return Form()->findChild<QToolButton*>(QStringLiteral("NotesBtn")); }
    std::string Path(const char* name) const { return dir_.filePath(QLatin1String(name)).toStdString(); }

    TNotesForm* OpenNotes()
    {
        // The button opens the window, and focus goes to the memo so later key clicks land there;
        // the result is null when no window opened.
        NotesBtn()->click();
        TNotesForm* notes = Form()->NotesWindow();
        if (notes)
            notes->Notes->setFocus();
        return notes;
    }

    static void TypeLines(TNotesForm* notes, const QStringList& lines)
    {
        // Return goes only between lines, so two lines give two list entries and no trailing empty
        // one.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(notes->Notes, Qt::Key_Return);
            Type(notes->Notes, lines.at(i));
        }
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void init()
    {
        CreateFieldStore();
        ResetRunState();
        interview_.emplace();
        ftbmodule::HostNotifyWindow = &host_;
        prompts_ = new ScriptedPrompts;
        IdentityText = kIdentity;
        SetFieldStr(1, kIdentity);
        DataChanged = false;
    }
    void cleanup()
    {
        // Reset so that Form() builds a fresh window in the next test.
        delete form_;
        form_ = nullptr;
        // Deferred deletes run before the store is freed, so closing windows do not outlive it.
        DeliverDeletes();
        QCOMPARE(prompts_->Pending(), std::size_t(0));
        delete prompts_;
        interview_.reset();
        ftbmodule::HostNotifyWindow = nullptr;
        FreeFieldStore();
    }

    void windowAsDesigned()
    {
        TNotesForm* notes = OpenNotes();
        QVERIFY(notes);
        // The notes window is a child of the main window.
        QCOMPARE(notes->parentWidget(), form_);
        QCOMPARE(notes->windowTitle(), QStringLiteral("Your Tax Return Notes"));
        QCOMPARE(notes->size(), QSize(600, 350));
        QVERIFY(notes->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(notes->windowFlags() & Qt::WindowMinimizeButtonHint));
        // Centred over the main window, allowing 2 pixels for rounding.
        QVERIFY((notes->geometry().center() - form_->geometry().center()).manhattanLength() <= 2);
        QCOMPARE(notes->Label1->text(),
                 QStringLiteral("Use the following notepad to jot down anything you want to remember while completing "
                                "your tax return.  This will NOT be sent to the Ovel."));
        QCOMPARE(notes->BtnCancel->text(), QStringLiteral("&Close"));
        QCOMPARE(notes->BtnCancel->toolTip(), QStringLiteral("Leave the notepad"));
        QCOMPARE(notes->Notes->objectName(), QStringLiteral("Notes"));
        QVERIFY(!notes->Notes->accessibleName().isEmpty());
        // The notice label stays hidden while nothing has been refused.
        QVERIFY(!notes->NoticeLabel->isVisible());
    }

    // A new file: an empty memo; two typed lines become a two-line list and mark the data changed.
    // The button shows the window open, and after the close the next click makes a new window.
    void typedLinesAreStoredOnClose()
    {
        QCOMPARE(GetFieldType(kNotesTag), dtNone);
        TNotesForm* notes = OpenNotes();
        QVERIFY(notes && notes->isVisible());
        // The button's Tag property is 1 while the window is open and 0 after it closes.
        QCOMPARE(NotesBtn()->property("Tag").toInt(), 1);
        QVERIFY(NotesBtn()->isChecked());
        QVERIFY(notes->Notes->toPlainText().isEmpty());
        NotesBtn()->click();  // a second click brings the same window forward
        QCOMPARE(form_->NotesWindow(), notes);
        QVERIFY(NotesBtn()->isChecked());

        TypeLines(notes, {QStringLiteral("Ask Sam for the FAO letter"), QStringLiteral("Crèche receipts: €350")});
        QVERIFY(!DataChanged);  // the store learns of the notes when they are stored
        // Watches the window so its deletion can be seen once the deferred deletes run.
        QPointer<TNotesForm> closing = notes;
        notes->BtnCancel->click();
        QCOMPARE(GetFieldType(kNotesTag), dtList);
        QCOMPARE(GetFieldLst(kNotesTag),
                 std::optional<FieldList>(FieldList{"Ask Sam for the FAO letter", "Cr\xe8" "che receipts: \x80" "350"}));
        QVERIFY(DataChanged);
        QCOMPARE(NotesBtn()->property("Tag").toInt(), 0);
        QVERIFY(!NotesBtn()->isChecked());
        QVERIFY(!form_->NotesWindow());
        DeliverDeletes();
        QVERIFY(!closing);

        // A new window loads the stored list, joined by line breaks.
        TNotesForm* again = OpenNotes();
        QVERIFY(again);
        QCOMPARE(again->Notes->toPlainText(), QStringLiteral("Ask Sam for the FAO letter\nCrèche receipts: €350"));
    }

    void unchangedNotesLeaveTheFlagAlone_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("hasList");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("changedBefore");
        // The rows are: no record, a list record without lines, lines with blanks and a trailing
        // empty line, and a flag already set.
        QTest::newRow("new file") << int(dtNone) << false << QStringList{} << false;
        QTest::newRow("list without lines") << int(dtList) << false << QStringList{} << false;
        QTest::newRow("lines with blanks")
            << int(dtList) << true << QStringList{"Rent", "", "  indented", "last", ""} << false;
        QTest::newRow("already changed") << int(dtList) << true << QStringList{"one"} << true;
    }
    void unchangedNotesLeaveTheFlagAlone()
    {
        QFETCH(int, type);
        QFETCH(bool, hasList);
        QFETCH(QStringList, lines);
        QFETCH(bool, changedBefore);
        FieldList list;
        for (const QString& line : lines)
            list.push_back(line.toStdString());
        // Only list rows put a record in the store before the window opens; hasList decides
        // whether that record carries lines.
        if (type == dtList) {
            FieldValue record;
            record.type = dtList;
            if (hasList)
                record.list = list;
            PutFieldRecord(kNotesTag, record);
        }
        Form();  // the main window starts with the flag clear
        DataChanged = changedBefore;
        TNotesForm* notes = OpenNotes();
        QVERIFY(notes);
        // The memo shows the lines joined by line breaks, so the trailing empty entry becomes a
        // final line break.
        QCOMPARE(notes->Notes->toPlainText(), lines.join(QLatin1Char('\n')));
        notes->close();
        // Closing unchanged still leaves a list record, even in the new-file row that had none,
        // holding the same lines, trailing empty one included.
        QCOMPARE(GetFieldType(kNotesTag), dtList);
        QCOMPARE(GetFieldLst(kNotesTag), std::optional<FieldList>(list));
        // An unchanged close neither sets nor clears the flag.
        QCOMPARE(DataChanged, changedBefore);
    }

    // Every way out stores the notes: the Close button and its accelerator, Escape, the close box.
    void everyWayOfClosingStores_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Close button") << "button";
        QTest::newRow("Alt+C") << "alt-c";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void everyWayOfClosingStores()
    {
        QFETCH(QString, way);
        TNotesForm* notes = OpenNotes();
        QVERIFY(notes);
        // The window must be active for the accelerator and Escape to reach it.
        QApplication::setActiveWindow(notes);
        QVERIFY(QTest::qWaitForWindowActive(notes));
        notes->Notes->setFocus();
        QTest::keyClicks(notes->Notes, QStringLiteral("payslips"));
        if (way == "button")
            QTest::mouseClick(notes->BtnCancel, Qt::LeftButton);
        else if (way == "alt-c")
            QTest::keyClick(notes->Notes, Qt::Key_C, Qt::AltModifier);
        else if (way == "escape")
            QTest::keyClick(notes->Notes, Qt::Key_Escape);
        else
            notes->close();
        // Polled, since the close may finish after the event that caused it.
        QTRY_VERIFY(!form_->NotesWindow());
        QCOMPARE(GetFieldLst(kNotesTag), std::optional<FieldList>(FieldList{"payslips"}));
        QVERIFY(DataChanged);
    }

    // The tool bar takes no focus: the shortcut that the button's tooltip names opens the notes
    // from the keyboard, and a second press brings the same window back.
    void shortcutOpensTheNotes()
    {
        TMainForm* form = Form();
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        // The tooltip names the shortcut that the key clicks below use.
        QVERIFY(NotesBtn()->toolTip().endsWith(QStringLiteral("(Ctrl+Shift+N)")));
        QVERIFY(!form->NotesWindow());
        QTest::keyClick(form, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        TNotesForm* notes = form->NotesWindow();
        QVERIFY(notes && notes->isVisible());
        QVERIFY(NotesBtn()->isChecked());
        SaveScreenshot(*form, QStringLiteral("notes_by_shortcut"), notes);
        // Opening made the notes window active, so the main window must be activated again for the
        // second press to reach it.
        QApplication::setActiveWindow(form);
        QTest::keyClick(form, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->NotesWindow(), notes);
        // Escape closes the window at once.
        QTest::keyClick(notes->Notes, Qt::Key_Escape);
        QVERIFY(!form->NotesWindow());
    }

    // Tab leaves the memo for the Close button (no tab is typed), and Enter presses it.
    void keyboardAlone()
    {
        TNotesForm* notes = OpenNotes();
        QVERIFY(notes);
        QApplication::setActiveWindow(notes);
        QVERIFY(QTest::qWaitForWindowActive(notes));
        QCOMPARE(QApplication::focusWidget(), notes->Notes);
        QTest::keyClicks(notes->Notes, QStringLiteral("a"));
        // Tab moves focus on instead of typing a tab, so the text stays "a".
        QTest::keyClick(notes->Notes, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), notes->BtnCancel);
        QCOMPARE(notes->Notes->toPlainText(), QStringLiteral("a"));
        // Enter on the focused Close button closes the window and stores the notes.
        QTest::keyClick(notes->BtnCancel, Qt::Key_Return);
        QVERIFY(!form_->NotesWindow());
        QCOMPARE(GetFieldLst(kNotesTag), std::optional<FieldList>(FieldList{"a"}));
    }

    void keepableText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("dropped");
        // Signs that have a Windows-1252 code are kept as they are.
        QTest::newRow("Windows-1252 letters and signs")
            << QStringLiteral("Café – €12 “ok” ½") << QStringLiteral("Café – €12 “ok” ½") << false;
        // Each form of line break, U+2028 and U+2029 included, becomes a plain line break.
        QTest::newRow("line breaks of every kind")
            << QStringLiteral("a\r\nb\rc\nd") + QChar(0x2028) + "e" + QChar(0x2029) + "f"
            << QStringLiteral("a\nb\nc\nd\ne\nf") << false;
        QTest::newRow("tab") << QStringLiteral("x\ty") << QStringLiteral("x\ty") << false;
        // Dropping a character leaves its neighbours, so both spaces around the emoji remain.
        QTest::newRow("emoji") << QStringLiteral("ok 😀 done") << QStringLiteral("ok  done") << true;
        QTest::newRow("other scripts") << QStringLiteral("税 tax") << QStringLiteral(" tax") << true;
        // A NUL is dropped too, for the reason the row's name gives.
        QTest::newRow("nul would end the list in the file") << QString(QChar(0)) + "z" << QStringLiteral("z") << true;
    }
    void keepableText()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(bool, dropped);
        // Starts as the opposite of the expected value, so the call must write it.
        bool left = !dropped;
        QCOMPARE(KeepableNotesText(text, &left), kept);
        QCOMPARE(left, dropped);
    }

    // A character without a Windows-1252 code is refused as it is typed or pasted, with a visible
    // warning; the next accepted edit clears the warning.
    void charactersTheFileCannotCarryAreRefused()
    {
        TNotesForm* notes = OpenNotes();
        QVERIFY(notes);
        QTest::keyClicks(notes->Notes, QStringLiteral("Tick "));
        QVERIFY(!notes->NoticeLabel->isVisible());
        // Type, not keyClicks, so the check mark arrives as key text.
        Type(notes->Notes, QStringLiteral("✓"));
        QCOMPARE(notes->Notes->toPlainText(), QStringLiteral("Tick "));
        QVERIFY(notes->NoticeLabel->isVisible());
        QCOMPARE(notes->NoticeLabel->text(), QString::fromLatin1(kNotesRefusedMessage));
        // The refusal also beeps once, recorded by the scripted prompts.
        QCOMPARE(prompts_->Beeps(), 1);
        QTest::keyClicks(notes->Notes, QStringLiteral("x"));
        QVERIFY(!notes->NoticeLabel->isVisible());

        QApplication::clipboard()->setText(QStringLiteral(" and 😀 smile\r\nnext"));
        // Some platforms keep no clipboard text; the paste half is then skipped.
        if (QApplication::clipboard()->text().isEmpty())
            QSKIP("this platform has no clipboard");
        QTest::keyClick(notes->Notes, Qt::Key_V, Qt::ControlModifier);
        // From the paste, the emoji is dropped and the CR LF becomes one line break; the rest is
        // kept.
        QCOMPARE(notes->Notes->toPlainText(), QStringLiteral("Tick x and  smile\nnext"));
        QVERIFY(notes->NoticeLabel->isVisible());
        SaveScreenshot(*notes, QStringLiteral("notes_refused_character"));
        notes->close();
        // On close, the text splits at the line break into two list entries.
        QCOMPARE(GetFieldLst(kNotesTag), std::optional<FieldList>(FieldList{"Tick x and  smile", "next"}));
    }

    // A lodged return's file is never written again, so its notes are shown but cannot change.
    void lodgedNotesAreReadOnly_data()
    {
        QTest::addColumn<bool>("saveLockOnly");
        QTest::newRow("lodged") << false;
        QTest::newRow("saved with the lodgment details") << true;
    }
    void lodgedNotesAreReadOnly()
    {
        QFETCH(bool, saveLockOnly);
        // Either a full lodgment, or only field 1453 holding the save-lock text, makes the notes
        // read-only.
        if (saveLockOnly)
            SetFieldStr(1453, kSaveLockText);
        else
            MakeLodged();
        SetFieldLst(kNotesTag, FieldList{"lodged 12/10"});
        TNotesForm* notes = OpenNotes();
        QVERIFY(notes);
        QVERIFY(notes->NoticeLabel->isVisible());
        QCOMPARE(notes->NoticeLabel->text(), QString::fromLatin1(kNotesLockedMessage));
        // Typing is ignored.
        QTest::keyClicks(notes->Notes, QStringLiteral("more"));
        QCOMPARE(notes->Notes->toPlainText(), QStringLiteral("lodged 12/10"));
        // The flag is cleared just before the close, to show that the close does not set it.
        DataChanged = false;
        notes->close();
        QVERIFY(!DataChanged);
        QCOMPARE(GetFieldLst(kNotesTag), std::optional<FieldList>(FieldList{"lodged 12/10"}));
    }

    // A save while the window is open writes what has been typed so far.
    void autosaveWritesOpenNotes()
    {
        TNotesForm* notes = OpenNotes();
        QVERIFY(notes);
        CurrentFileName = Path("OPEN.TAX");
        QTest::keyClicks(notes->Notes, QStringLiteral("still typing"));
        // kAutosaveTicks ticks while the window is still open.
        for (int i = 0; i < kAutosaveTicks; ++i)
            form_->Timer1Timer();
        QVERIFY(!DataChanged);
        QVERIFY(notes->isVisible());

        // A fresh store read from the written file shows the notes that had only been typed.
        CreateFieldStore();
        QCOMPARE(OpenDataFile(CurrentFileName), kOpenReadToEnd);
        QCOMPARE(GetFieldLst(kNotesTag), std::optional<FieldList>(FieldList{"still typing"}));
    }

    // Through the exports with the real data file: the notes survive a save and a reload, including
    // notes still open when the interview is closed.
    void notesSurviveSaveAndReload_data()
    {
        QTest::addColumn<bool>("closeNotesFirst");
        QTest::newRow("notes closed, then the interview") << true;
        QTest::newRow("interview closed with the notes open") << false;
    }
    void notesSurviveSaveAndReload()
    {
        QFETCH(bool, closeNotesFirst);
        // A separate file for each row, so the rows share nothing.
        const std::string file = Path(closeNotesFirst ? "CLOSED.TAX" : "LEFT-OPEN.TAX");
        const FieldList expected{"Call the FAO about Mia's care", "", "Payslips: July\x96June"};  // en dash
        {
            // First run: start the interview on a new data file, type the notes, then cancel the
            // interview with the notes closed first or left open.
            InterviewHarness run(file);
            run.MakeDataFile();
            run.Start();
            QCOMPARE(run.Shown(), 7803);
            TMainForm* main = ftbmodule::MainForm;
            main->findChild<QToolButton*>(QStringLiteral("NotesBtn"))->click();
            TNotesForm* notes = main->NotesWindow();
            QVERIFY(notes);
            notes->Notes->setFocus();
            QTest::keyClicks(notes->Notes, QStringLiteral("Call the FAO about Mia's care"));
            QTest::keyClick(notes->Notes, Qt::Key_Return);
            QTest::keyClick(notes->Notes, Qt::Key_Return);
            Type(notes->Notes, QStringLiteral("Payslips: July–June"));
            if (closeNotesFirst) {
                SaveScreenshot(*main, QStringLiteral("notes_over_interview"), notes);
                notes->BtnCancel->click();
            }
            // Cancelling the interview sends one closed-by-user notice, closes any open notes and
            // shows no prompt.
            run.Click("BtnCancel");
            QCOMPARE(run.notify.received, QList<int>{kFtbClosedByUser});
            QVERIFY(!main->NotesWindow());
            QCOMPARE(run.End(), 1);
            QCOMPARE(run.prompts.Shown().size(), std::size_t(0));
        }
        // The first run's windows are deleted before the next harness starts.
        DeliverDeletes();
        {
            // Second run: read the file back into a store alone and compare the raw list.
            InterviewHarness reader(file);
            reader.ReadBack();
            QCOMPARE(GetFieldType(kNotesTag), dtList);
            QCOMPARE(GetFieldLst(kNotesTag), std::optional<FieldList>(expected));
            // The reader's store is freed before the interview starts again.
            FreeFieldStore();
        }
        {
            // Third run: restart the interview on the same file; the notes come back, and closing
            // them unchanged leaves the flag clear.
            InterviewHarness again(file);
            again.Start();
            TMainForm* main = ftbmodule::MainForm;
            main->findChild<QToolButton*>(QStringLiteral("NotesBtn"))->click();
            QVERIFY(main->NotesWindow());
            QCOMPARE(main->NotesWindow()->Notes->toPlainText(),
                     QStringLiteral("Call the FAO about Mia's care\n\nPayslips: July–June"));
            main->NotesWindow()->close();
            QVERIFY(!DataChanged);
            again.Click("BtnCancel");
            QCOMPARE(again.End(), 1);
        }
        DeliverDeletes();
    }
};

FTB_TEST_SUITE(NotesFormTest)
#include "test_notes_form.moc"
