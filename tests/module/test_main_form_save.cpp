// Saving from the main window: the autosave timer's five-tick rule, the Save button with its
// dialog (run without a modal loop), and what a failed save leaves.
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <functional>
#include <optional>

#include "child_form.h"
#include "data_file.h"
#include "frame.h"
#include "main_form.h"
#include "main_form_fixture.h"
#include "qtest_suites.h"
#include "run_state.h"
#include "save_box.h"
#include "screen_factory.h"
#include "screen_table.h"
#include "scripted_prompts.h"
#include "screen_protocol.h"

namespace {

// Drives the main window's save paths without a modal loop. init installs a save-box runner that
// plays DialogScript into the dialog, ScriptedPrompts answers and records the message boxes, and
// NoSpace replaces the file operations so that a save fails. Autosave tests call Timer1Timer
// directly through Ticks and check the file, DataChanged and AutosaveTicks, while the dialog tests
// call SaveWithDialog or SaveToFileName. ScreenTableScope and CheckedScreen put a chosen screen in
// the frame so its leave check can be tested. SavedAnswer reads written files back into a fresh
// field store, and cleanup requires every scripted answer to have been used.
const std::string kIdentity = "Jane Citizen 123-456-782";
// Tag that init sets to "first"; SavedAnswer reads it back to prove that a save wrote the store's
// contents.
constexpr int kAnswerTag = 1264;

// The dialog as the user works it: a folder, a typed name, then Save; Cancel when the dialog stays.
struct DialogScript {
    // Folder the runner opens in the dialog before typing; init sets it to the temporary
    // directory.
    QString folder;
    QStringList names;  // typed in turn; each followed by Save
    // Counts how often the dialog is run, so tests can prove it was never shown (0) or shown once.
    int runs = 0;
};

// Installs `table` as the module's screens while it lives.
class ScreenTableScope {
public:
    // Remembers the table in force before installing the new one, so later tests get it back when
    // the scope ends.
    explicit ScreenTableScope(TScreenTable table) : previous_(ModuleScreenTable()) { SetModuleScreenTable(table); }
    ~ScreenTableScope() { SetModuleScreenTable(previous_); }
    ScreenTableScope(const ScreenTableScope&) = delete;
    ScreenTableScope& operator=(const ScreenTableScope&) = delete;

private:
    TScreenTable previous_;
};

// A screen with a leave check the test decides; its answers are stored only when it is left.
class CheckedScreen : public TChildForm {
public:
    // Set in the constructor, so every instance keeps its answers until it is left; the autosave
    // tests rely on this.
    CheckedScreen() { SetStoredWhenLeft(true); }
    // With no check set, the screen may always be left.
    bool CanLeave() override { return check ? check() : true; }
    std::function<bool()> check;
};

// Its own number, outside the production table; ShowScreen splits 7850 into section 78, item 50.
constexpr int kCheckedScreen = 7850;
// One-entry table that ScreenTableScope installs, so this is the only screen the frame can create.
const TScreenClass kCheckedScreens[] = {{kCheckedScreen, "CheckedScreen", &NewScreen<CheckedScreen>}};

// File operations whose temp-file step always fails with ENOSPC, so any save through them fails
// before a file is written.
class NoSpace : public SaveFileOps {
public:
    int CreateTemp(std::string&) override
    {
        // errno is set before returning -1 so that the error prompt can carry the system's text
        // for ENOSPC.
        errno = ENOSPC;
        return -1;
    }
};

}  // namespace

class MainFormSaveTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Created fresh in init and deleted in cleanup, after checking that no scripted answer is left
    // unused.
    ScriptedPrompts* prompts_ = nullptr;
    std::optional<TInterviewScope> interview_;  // one for each test
    // ShowScreen replaces it, so a test may end with a different window than the one init made.
    TMainForm* form_ = nullptr;
    DialogScript script_;

    // Full path inside the temporary directory, in the form CurrentFileName holds.
    std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }

    // The answer tag as saved in `path`, read back as a fresh process would.
    std::string SavedAnswer(const std::string& path)
    {
        // An empty store with the test's identity means the tag can only come from the file; the
        // test's own store is lost, so callers do this last.
        CreateFieldStore();
        IdentityText = kIdentity;
        // Any other open result gives a marker that fails the comparison with a readable value.
        if (OpenDataFile(path) != kOpenReadToEnd)
            return "<unreadable>";
        return GetFieldStr(kAnswerTag);
    }

    // Each call to Timer1Timer stands for one autosave tick.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            form_->Timer1Timer();
    }

    // A main window whose frame shows `screen` from the module's screens (installed by the caller).
    TChildForm* ShowScreen(int screen)
    {
        // The old window goes first. A new one is needed because its frame takes its screens from
        // the table installed when it is built.
        delete form_;
        form_ = new TMainForm;  // its frame creates the screens of the table installed now
        // The section and item globals pick the screen: 7813 gives section 78, item 13.
        ScreenSection = screen / 100;
        ScreenItem = screen % 100;
        form_->Frame()->ShowScreen();
        // Null if the frame made no screen for that number, which callers check.
        return form_->Frame()->CurrentScreen();
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Each test starts with a fresh store holding the identity and the answer tag, a clear change
    // flag, and a dialog script with no names, so a dialog that is run only cancels.
    void init()
    {
        CreateFieldStore();
        ResetRunState();
        interview_.emplace();
        prompts_ = new ScriptedPrompts;
        form_ = new TMainForm;
        IdentityText = kIdentity;
        SetFieldStr(1, kIdentity);
        SetFieldStr(kAnswerTag, "first");
        // Cleared after the fields are set, so each test decides whether there is a change to
        // save.
        DataChanged = false;
        script_ = DialogScript{dir_.path(), {}, 0};
        // The runner replaces the modal loop. Each typed name is followed by a Save click, and the
        // first name that accepts the dialog ends it; a refused name, with its warning answered by
        // the prompts, moves on to the next.
        SetSaveBoxRunner([this](TfrmSaveBox& box) {
            ++script_.runs;
            box.SetCurrentFolder(script_.folder);
            for (const QString& name : script_.names) {
                box.NameEdit()->setText(name);
                box.findChild<QPushButton*>("btnAction")->click();
                if (box.result() == QDialog::Accepted)
                    return true;
            }
            // All names are used up or refused: Cancel rejects the dialog and the save reports
            // failure.
            box.findChild<QPushButton*>("btnCancel")->click();
            return false;
        });
    }
    void cleanup()
    {
        // Removed before the window is deleted, so later tests never call a runner bound to this
        // fixture.
        SetSaveBoxRunner(nullptr);
        delete form_;
        // Every answer a test scripted must have been taken by a prompt.
        QCOMPARE(prompts_->Pending(), std::size_t(0));
        delete prompts_;
        interview_.reset();
        // Saved files are removed so that existence checks in the next test start from an empty
        // folder.
        for (const QString& f : QDir(dir_.path()).entryList(QDir::Files))
            QFile::remove(dir_.filePath(f));
    }

    // Four ticks with a change pending write nothing; the fifth writes the file, clears the flag
    // and restarts the count.
    void autosaveOnTheFifthTick()
    {
        CurrentFileName = Path("AUTO.TAX");
        DataChanged = true;  // changed during the first minute
        Ticks(4);
        QVERIFY(!QFileInfo::exists(dir_.filePath("AUTO.TAX")));
        Ticks(1);
        QVERIFY(QFileInfo::exists(dir_.filePath("AUTO.TAX")));
        QVERIFY(!DataChanged);
        QCOMPARE(form_->AutosaveTicks(), 0);
        QCOMPARE(SavedAnswer(Path("AUTO.TAX")), std::string("first"));
    }

    void noChangeNoSave()
    {
        CurrentFileName = Path("IDLE.TAX");
        // Thirty quiet ticks write nothing, but the count keeps running past five.
        Ticks(30);
        QVERIFY(!QFileInfo::exists(dir_.filePath("IDLE.TAX")));
        // The count runs on: a change after a long quiet spell is saved at the next tick.
        QCOMPARE(form_->AutosaveTicks(), 30);
        DataChanged = true;
        Ticks(1);
        QVERIFY(QFileInfo::exists(dir_.filePath("IDLE.TAX")));
        QCOMPARE(form_->AutosaveTicks(), 0);
    }

    void lodgedReturnIsNeverAutosaved()
    {
        // With the return lodged, no tick writes the file, even after twelve.
        MakeLodged();
        CurrentFileName = Path("LODGED.TAX");
        DataChanged = true;
        Ticks(12);
        QVERIFY(!QFileInfo::exists(dir_.filePath("LODGED.TAX")));
        // Saving by name only forgets the change.
        form_->SaveToFileName(CurrentFileName);
        QVERIFY(!DataChanged);
        QVERIFY(!QFileInfo::exists(dir_.filePath("LODGED.TAX")));
    }

    // A screen with its own leave check is saved when it is left, not behind its back.
    void screenWithALeaveCheckWaits()
    {
        // Even with no check set, a screen that keeps its answers until it is left stops autosave
        // from writing.
        ScreenTableScope screens(kCheckedScreens);
        QVERIFY(ShowScreen(kCheckedScreen));
        CurrentFileName = Path("WAIT.TAX");
        DataChanged = true;
        Ticks(5);
        QVERIFY(!QFileInfo::exists(dir_.filePath("WAIT.TAX")));
        QVERIFY(DataChanged);
        QCOMPARE(form_->AutosaveTicks(), 0);  // the attempt restarts the count
    }

    // The same for a screen of the interview: one that keeps its answers until it is left waits, a
    // plain page is saved with the rest.
    void autosaveFollowsTheScreenOnShow_data()
    {
        // Screen numbers split as in ShowScreen; saved says whether five ticks write the file
        // while that screen is shown.
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("saved");
        QTest::newRow("personal details") << 7813 << false;
        QTest::newRow("single-spouse questions") << 7820 << false;
        QTest::newRow("marital status table") << 7821 << false;
        QTest::newRow("blind rate periods") << 7824 << false;
        QTest::newRow("step list") << 7803 << true;
        QTest::newRow("blind rate question") << 7823 << true;
    }
    void autosaveFollowsTheScreenOnShow()
    {
        QFETCH(int, screen);
        QFETCH(bool, saved);
        // The production table, so these are the interview's own screens.
        ScreenTableScope screens(ProductionScreenTable());
        ShowScreen(screen);
        // Confirms the frame really moved to the requested item (7813 gives 13) before the ticks.
        QCOMPARE(form_->Frame()->CurrentItem(), screen % 100);
        CurrentFileName = Path("SCREEN.TAX");
        DataChanged = true;
        Ticks(5);
        QCOMPARE(QFileInfo::exists(dir_.filePath("SCREEN.TAX")), saved);
        // A written file clears the change flag; a screen that waits keeps it set.
        QCOMPARE(DataChanged, !saved);
    }

    void failedAutosaveIsShownAndKeepsTheChange()
    {
        // Installed only for the five ticks and put back before the checks, so later saves use the
        // real operations.
        NoSpace noSpace;
        SaveFileOps* previous = SetSaveFileOps(&noSpace);
        CurrentFileName = Path("FULL.TAX");
        DataChanged = true;
        // One Ok answers the single error box the failed autosave shows.
        prompts_->Expect(PromptAnswer::Ok);
        Ticks(5);
        SetSaveFileOps(previous);
        QCOMPARE(prompts_->Shown().size(), std::size_t(1));
        QCOMPARE(prompts_->Shown()[0].icon, PromptIcon::Error);
        QVERIFY(QString::fromStdString(prompts_->Shown()[0].text).contains("No space left on device"));
        // The change stays marked, so a later tick or save can try again.
        QVERIFY(DataChanged);
        QVERIFY(!QFileInfo::exists(dir_.filePath("FULL.TAX")));
    }

    void saveButtonNames_data()
    {
        // Typed names go to the dialog in turn; warnings are the texts of the expected warning
        // boxes, in order.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("saved");  // empty: nothing saved
        // A bare name is uppercased and given .TAX, and a final point is dropped the same way.
        QTest::newRow("a bare name") << QStringList{"smith"} << QStringList{} << "SMITH.TAX";
        QTest::newRow("a final point") << QStringList{"smith."} << QStringList{} << "SMITH.TAX";
        // The first name is refused with a warning, and the runner goes on to the second.
        QTest::newRow("another extension, then a good name")
            << QStringList{"smith.txt", "jones"} << QStringList{"File extension must be .TAX"} << "JONES.TAX";
        // ".tax" alone is a wrong extension, while "..tax" and a colon are invalid; in all three
        // rows the dialog ends cancelled.
        QTest::newRow("the bare extension") << QStringList{".tax"} << QStringList{"File extension must be .TAX"}
                                            << "";
        QTest::newRow("a leading point") << QStringList{"..tax"} << QStringList{"Invalid filename"} << "";
        QTest::newRow("a pasted colon") << QStringList{"a:b"} << QStringList{"Invalid filename"} << "";
    }
    void saveButtonNames()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, warnings);
        QFETCH(QString, saved);
        script_.names = typed;
        // One Ok for each warning box, so cleanup's pending check proves every warning was shown.
        for (int i = 0; i < warnings.size(); ++i)
            prompts_->Expect(PromptAnswer::Ok);
        DataChanged = true;
        const bool result = form_->SaveWithDialog();
        // The save succeeds exactly when a file is expected.
        QCOMPARE(result, !saved.isEmpty());
        QStringList shown;
        for (const RecordedPrompt& p : prompts_->Shown()) {
            QCOMPARE(p.icon, PromptIcon::Warning);
            shown << QString::fromStdString(p.text);
        }
        QCOMPARE(shown, warnings);
        // Nothing saved: the change flag, the empty current name and the empty folder all stay as
        // they were.
        if (saved.isEmpty()) {
            QVERIFY(DataChanged);
            QVERIFY(CurrentFileName.empty());
            QVERIFY(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
            return;
        }
        // The expected name joined to the dialog's folder, which is the temporary directory.
        const std::string path = Path(saved.toLatin1().constData());
        QCOMPARE(CurrentFileName, path);
        QVERIFY(!DataChanged);
        // The caption is a fixed prefix followed by the full path of the new file.
        QCOMPARE(form_->windowTitle(), QString::fromStdString("Vorn 2003 - " + path));
        // The file holds the store's contents, read back into a fresh store.
        QCOMPARE(SavedAnswer(path), std::string("first"));
    }

    void dialogStartsWithTheCurrentFileName()
    {
        CurrentFileName = Path("OLD.TAX");
        TfrmSaveBox* shown = nullptr;
        QString preset;
        // Runner that only records the box and returns false, so nothing is typed and no save
        // happens.
        SetSaveBoxRunner([&](TfrmSaveBox& box) {
            shown = &box;
            preset = box.NameEdit()->text();
            return false;
        });
        QVERIFY(!form_->SaveWithDialog());
        QVERIFY(shown);
        // Only the file-name part of the full current path is put in the name field.
        QCOMPARE(preset, QString("OLD.TAX"));
        QCOMPARE(shown->objectName(), QString("frmSaveBox"));
        QCOMPARE(shown->windowTitle(), QString("Save File"));
        QCOMPARE(shown->width(), 485);
        QCOMPARE(shown->NameEdit()->maxLength(), 36);
        // Each named child widget must exist; QVERIFY2 reports the missing name.
        for (const char* name : {"Label2", "lblCurrentDir", "FileList", "Label3", "edtFName", "DirectoryList",
                                 "DriveComboBox1", "btnAction", "btnCancel", "btnChangeDir"})
            QVERIFY2(shown->findChild<QWidget*>(name), name);
        QVERIFY(shown->findChild<QPushButton*>("btnAction")->isDefault());
        QCOMPARE(shown->findChild<QPushButton*>("btnAction")->text(), QString("&Save"));
        QCOMPARE(shown->findChild<QPushButton*>("btnCancel")->text(), QString("&Cancel"));
        QVERIFY(shown->findChild<QPushButton*>("btnChangeDir")->isHidden());
    }

    // The file list shows the folder's .tax files, whatever their case; picking one names it.
    void fileListPicksTaxFiles()
    {
        // Two .tax names in different case and one .txt file, all empty.
        for (const char* name : {"a.tax", "B.TAX", "c.txt"}) {
            QFile file(dir_.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QStringList listed;
        QString picked;
        SetSaveBoxRunner([&](TfrmSaveBox& box) {
            box.SetCurrentFolder(dir_.path());
            auto* list = box.findChild<QListView*>("FileList");
            auto* model = static_cast<QFileSystemModel*>(list->model());
            // The model reads the folder in the background.
            for (int i = 0; i < 200 && model->rowCount(list->rootIndex()) < 2; ++i)
                QTest::qWait(10);
            for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
                listed << model->fileName(model->index(row, 0, list->rootIndex()));
            // A click on B.TAX is emitted directly, as the view would emit it for a mouse click,
            // and must put that name in the name field.
            emit list->clicked(model->index(dir_.filePath("B.TAX")));
            picked = box.NameEdit()->text();
            return false;
        });
        QVERIFY(!form_->SaveWithDialog());
        // QStringList::sort is case-sensitive by default, so B.TAX (capital B) sorts before a.tax;
        // c.txt is not listed.
        listed.sort();
        QCOMPARE(listed, (QStringList{"B.TAX", "a.tax"}));
        QCOMPARE(picked, QString("B.TAX"));
    }

    void driveChange()
    {
        // unreadable starts true, so the check proves that ChangeDrive returned false.
        bool unreadable = true, root = false;
        QString folderAfterFailure, folderAfterRoot;
        // One Ok for the error box the failed drive change shows.
        prompts_->Expect(PromptAnswer::Ok);
        SetSaveBoxRunner([&](TfrmSaveBox& box) {
            box.SetCurrentFolder(dir_.path());
            // The path does not exist, so the change fails and the folder stays the temporary
            // directory.
            unreadable = box.ChangeDrive(dir_.filePath("no such drive"));
            folderAfterFailure = box.CurrentFolder();
            // The root folder exists, so this change succeeds and becomes the current folder.
            root = box.ChangeDrive("/");
            folderAfterRoot = box.CurrentFolder();
            return false;
        });
        QVERIFY(!form_->SaveWithDialog());
        QVERIFY(!unreadable);
        QCOMPARE(prompts_->Shown()[0].text, std::string("Unable to read from drive"));
        QCOMPARE(folderAfterFailure, dir_.path());
        QVERIFY(root);
        QCOMPARE(folderAfterRoot, QString("/"));
    }

    void keyFilterOfTheName()
    {
        QStringList seen;
        SetSaveBoxRunner([&seen](TfrmSaveBox& box) {
            QLineEdit* name = box.NameEdit();
            name->clear();
            // Trace: a, b, the first point, c, d, e, the dash and 1 are kept; the slash, the
            // second and third points, the space and the backslash are refused, giving ab.cde-1.
            QTest::keyClicks(name, "a/b.c.d e-1\\");
            seen << name->text();
            // Backspace is let through and removes the 1.
            QTest::keyClick(name, Qt::Key_Backspace);
            seen << name->text();
            // A point may take the place of the selected one.
            name->setSelection(2, 1);
            // Replacing the selected point (index 2) leaves no other point, so the new one is
            // accepted and the text is unchanged.
            QTest::keyClicks(name, ".");
            seen << name->text();
            return false;
        });
        QVERIFY(!form_->SaveWithDialog());
        QCOMPARE(seen, (QStringList{"ab.cde-1", "ab.cde-", "ab.cde-"}));
    }

    void overwriteAsksFirst()
    {
        // A file already holding old content, under the name that the typed smith becomes.
        QFile existing(dir_.filePath("SMITH.TAX"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old");
        existing.close();
        script_.names = QStringList{"smith"};
        // No to the overwrite question: the dialog refuses, the runner has no more names and
        // cancels, and the old content stays.
        prompts_->Expect(PromptAnswer::No);
        QVERIFY(!form_->SaveWithDialog());
        QCOMPARE(prompts_->Shown().back().text, std::string("File exists - Overwrite?"));
        QCOMPARE(prompts_->Shown().back().buttons, PromptButtons::YesNo);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("old"));
        existing.close();

        // A second run with the same script: Yes lets the save replace the file.
        prompts_->Expect(PromptAnswer::Yes);
        QVERIFY(form_->SaveWithDialog());
        QCOMPARE(SavedAnswer(Path("SMITH.TAX")), std::string("first"));
    }

    void failedSaveThroughTheDialog()
    {
        CurrentFileName = Path("KEEP.TAX");
        DataChanged = true;
        // A new name is typed, but the failed write must not move the current name to it.
        script_.names = QStringList{"other"};
        NoSpace noSpace;
        SaveFileOps* previous = SetSaveFileOps(&noSpace);
        prompts_->Expect(PromptAnswer::Ok);
        // The failure shows up as a false result with a single error box.
        QVERIFY(!form_->SaveWithDialog());
        SetSaveFileOps(previous);
        QCOMPARE(prompts_->Shown().size(), std::size_t(1));
        QCOMPARE(prompts_->Shown()[0].icon, PromptIcon::Error);
        QVERIFY(DataChanged);
        // The caption still names the file that holds the return.
        QCOMPARE(CurrentFileName, Path("KEEP.TAX"));
    }

    void lodgedReturnIsNotSaved()
    {
        // The lodged check comes before the dialog: an information box appears and the runner is
        // never called.
        MakeLodged();
        prompts_->Expect(PromptAnswer::Ok);
        QVERIFY(!form_->SaveWithDialog());
        QCOMPARE(script_.runs, 0);
        QCOMPARE(prompts_->Shown()[0].icon, PromptIcon::Information);
        QVERIFY(QString::fromStdString(prompts_->Shown()[0].text).startsWith("This data file has been lodged"));
    }

    void screenThatRefusesToBeLeftIsNotSaved()
    {
        ScreenTableScope screens(kCheckedScreens);
        auto* screen = static_cast<CheckedScreen*>(ShowScreen(kCheckedScreen));
        QVERIFY(screen);
        int checks = 0;
        // A check that refuses and counts how often it is asked.
        screen->check = [&checks] {
            ++checks;
            return false;
        };
        QVERIFY(!form_->SaveWithDialog());
        // Asked once; the refusal ends the save before the dialog.
        QCOMPARE(checks, 1);
        QCOMPARE(script_.runs, 0);
        // MayLeave stays set after the refused save.
        QVERIFY(MayLeave);
    }

    void saveWithoutANameAsksForOne()
    {
        script_.names = QStringList{"named"};
        DataChanged = true;
        // An empty name makes the save open the dialog once; the typed name becomes NAMED.TAX in
        // the dialog's folder and the new current name.
        form_->SaveToFileName("");
        QCOMPARE(script_.runs, 1);
        QCOMPARE(CurrentFileName, Path("NAMED.TAX"));
        QVERIFY(!DataChanged);
    }
};

FTB_TEST_SUITE(MainFormSaveTest)
#include "test_main_form_save.moc"
