// The main window: its controls, size, caption, close rules, exit message, and the calculator and
// help buttons through their seams (the notes button has its own suite).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

#include "data_file.h"
#include "frame.h"
#include "help_link.h"
#include "main_form.h"
#include "main_form_fixture.h"
#include "qtest_suites.h"
#include "run_state.h"
#include "run_state_module.h"
#include "scripted_prompts.h"
#include "screen_protocol.h"

// Each test gets a fresh field store, reset run state, interview scope, scripted prompts and form
// from init, and cleanup tears them down again, so no window, prompt script or host message
// carries over from one test to the next.
class MainFormTest : public QObject {
    Q_OBJECT

    HostRecorder host_;
    // Cleanup requires every answer queued with Expect to have been used, so a test that scripts
    // an answer also asserts that the prompt appeared.
    ScriptedPrompts* prompts_ = nullptr;
    // Owned here and deleted in cleanup; tests that delete it themselves must leave a new form in
    // its place.
    TMainForm* form_ = nullptr;
    std::optional<TInterviewScope> interview_;  // one for each test

    // findChild searches all descendants, so the tool buttons are found although they sit inside
    // SpeedPanel rather than directly under the form.
    QToolButton* Button(const char* name) const { return form_->findChild<QToolButton*>(QLatin1String(name)); }

private slots:
    // The store and run state are prepared, and the host window installed, before the form is
    // built, so the form's own start-up and any close it posts go to this test's recorder.
    void init()
    {
        CreateFieldStore();
        ResetRunState();
        interview_.emplace();
        ftbmodule::HostNotifyWindow = &host_;
        host_.received.clear();
        prompts_ = new ScriptedPrompts;
        form_ = new TMainForm;
    }
    // The form goes first so that anything its destruction shows still meets the prompt script
    // before the unused-answer count is checked.
    void cleanup()
    {
        delete form_;
        QCOMPARE(prompts_->Pending(), std::size_t(0));
        delete prompts_;
        interview_.reset();
        ftbmodule::HostNotifyWindow = nullptr;
    }

    // The developer's Jump asks the frame to bring back the file and tool buttons.
    void jumpShowsTheToolButtons()
    {
        for (const char* name : {"NewBtn", "OpenBtn", "SaveBtn", "CalculBtn", "NotesBtn"})
            Button(name)->hide();
        // Emitting the frame's signal directly stands in for the Jump without needing the frame to
        // handle it.
        emit form_->Frame()->toolButtonsRequested();
        for (const char* name : {"NewBtn", "OpenBtn", "SaveBtn", "CalculBtn", "NotesBtn"})
            QVERIFY2(!Button(name)->isHidden(), name);
    }

    // Every button is expected at top 1 with height 32; the rows give left edge and width, e.g.
    // SaveBtn spans 69 to 101.
    void toolBarControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("hint");
        QTest::newRow("NewBtn") << "NewBtn" << 7 << 32 << false
                                << "Click on this button if you wish to start a new Tax Return. You will be asked if "
                                   "you want to disregard the one you are working on right now.";
        QTest::newRow("OpenBtn") << "OpenBtn" << 38 << 32 << false << "Open an existing tax return";
        QTest::newRow("SaveBtn") << "SaveBtn" << 69 << 32 << true << "Save your tax return";
        QTest::newRow("InterviewBtn") << "InterviewBtn" << 140 << 161 << false
                                      << "Click on this button to switch between the 'interview' and 'form' views.";
        QTest::newRow("CalculBtn") << "CalculBtn" << 306 << 32 << true
                                   << "Click on this button to use the standard Windows Calculator.";
        QTest::newRow("NotesBtn") << "NotesBtn" << 336 << 32 << true
                                  << "Clicking on this button will allow you to compose your own notes for your tax "
                                     "return (use this feature as a handy jotter). (Ctrl+Shift+N)";
        QTest::newRow("HelpBtn") << "HelpBtn" << 753 << 32 << true
                                 << "Click on this button to display Vorn's Table of Contents (Help).";
    }
    void toolBarControls()
    {
        QFETCH(QString, name);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(bool, enabled);
        QFETCH(QString, hint);
        auto* button = form_->findChild<QToolButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->parentWidget()->objectName(), QString("SpeedPanel"));
        QCOMPARE(button->geometry(), QRect(left, 1, width, 32));
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(button->toolTip(), hint);
        // The text is not compared, only required, so each button can be named for assistive
        // tools.
        QVERIFY(!button->accessibleName().isEmpty());
    }

    void namedParts()
    {
        QCOMPARE(form_->objectName(), QString("MainForm"));
        QVERIFY(form_->findChild<QWidget*>("SpeedPanel"));
        QCOMPARE(form_->findChild<QWidget*>("SpeedPanel")->height(), 35);
        QVERIFY(form_->findChild<QWidget*>("MainPanel"));
        QCOMPARE(Button("InterviewBtn")->text(), QString("View Tax Return"));
        auto* timer = form_->findChild<QTimer*>("Timer1");
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 60000);
        // The frame fills the window below the tool bar.
        QCOMPARE(form_->Frame()->parentWidget(), form_);
        // The frame starts one pixel below the 35-pixel SpeedPanel, and 36 + 539 gives the
        // window's full 575-pixel height.
        QCOMPARE(form_->Frame()->geometry(), QRect(0, 36, 800, 539));
    }

    // Both resize and setGeometry are tried after show, and neither the window nor the frame
    // inside it may change size.
    void onlyItsOwnSizeIsAccepted()
    {
        QCOMPARE(form_->size(), QSize(800, 575));
        form_->show();
        form_->resize(1024, 768);
        QCOMPARE(form_->size(), QSize(800, 575));
        form_->setGeometry(10, 20, 640, 480);
        QCOMPARE(form_->size(), QSize(800, 575));
        QCOMPARE(form_->Frame()->geometry(), QRect(0, 36, 800, 539));
    }

    // The lodged row pads date, time and reference with spaces, and the caption must come out
    // trimmed; with no file the caption keeps its trailing space.
    void caption_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("lodged");
        QTest::addColumn<QString>("caption");
        QTest::newRow("a file") << "/data/SMITH.TAX" << false << "Vorn 2003 - /data/SMITH.TAX";
        QTest::newRow("no file") << "" << false << "Vorn 2003 - ";
        QTest::newRow("lodged") << "C:\\DATA\\SMITH.TAX" << true
                                << "Vorn 2003 - C:\\DATA\\SMITH.TAX (Lodged on 12/10/2003 at 10:15.  Ref:12345)";
    }
    void caption()
    {
        QFETCH(QString, file);
        QFETCH(bool, lodged);
        QFETCH(QString, caption);
        CurrentFileName = file.toStdString();
        if (lodged)
            MakeLodged(" 12/10/2003 ", "10:15  ", "  12345");
        // BuildCaption is checked on its own first, then RefreshCaption must copy the same text
        // into the window title.
        QCOMPARE(QString::fromStdString(BuildCaption()), caption);
        form_->RefreshCaption();
        QCOMPARE(form_->windowTitle(), caption);
    }

    // The form made in init is replaced after dirtying the state, so only the constructor can have
    // cleared the changed flag, file name and autosave count.
    void creationClearsTheRunState()
    {
        delete form_;
        DataChanged = true;
        CurrentFileName = "/x/Y.TAX";
        form_ = new TMainForm;
        QVERIFY(!DataChanged);
        QVERIFY(CurrentFileName.empty());
        QCOMPARE(form_->AutosaveTicks(), 0);
        QCOMPARE(form_->windowTitle(), QString("Vorn 2003 - "));
    }

    // The keyword counts only as the first argument after the program name, in any letter case,
    // and only as the whole word.
    void developerKeyword_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("developer");
        QTest::newRow("no argument") << QStringList{"vorn"} << false;
        QTest::newRow("the keyword") << QStringList{"vorn", "QUILLBAR"} << true;
        QTest::newRow("any case") << QStringList{"vorn", "QuillBar"} << true;
        QTest::newRow("not the first argument") << QStringList{"vorn", "-x", "QUILLBAR"} << false;
        QTest::newRow("a longer word") << QStringList{"vorn", "QUILLBARS"} << false;
    }
    void developerKeyword()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, developer);
        QCOMPARE(DeveloperKeywordGiven(arguments), developer);
    }

    // The caption follows a data file loaded while the window exists.
    void captionHookFollowsLoads()
    {
        QVERIFY(DataFileCaptionHook);
        CurrentFileName = "/loaded/A.TAX";
        DataFileCaptionHook();
        QCOMPARE(form_->windowTitle(), QString("Vorn 2003 - /loaded/A.TAX"));
        delete form_;
        form_ = nullptr;
        // Destroying the form must clear the hook; a new form is then made so cleanup has one to
        // delete.
        QVERIFY(!DataFileCaptionHook);
        form_ = new TMainForm;
    }

    // While a screen shows, close is refused with a warning prompt and nothing goes to the host;
    // once allowed, message 1132 is posted, so it arrives only after events are processed.
    void closeIsRefusedWhileAScreenShows()
    {
        form_->show();
        ScreenShowing = true;
        prompts_->Expect(PromptAnswer::Ok);
        QVERIFY(!form_->close());
        QVERIFY(form_->isVisible());
        QCOMPARE(prompts_->Shown().back().text, std::string("You must complete this section before saving."));
        QCOMPARE(prompts_->Shown().back().icon, PromptIcon::Warning);
        QCoreApplication::processEvents();
        QVERIFY(host_.received.isEmpty());

        ScreenShowing = false;
        QVERIFY(form_->close());
        QVERIFY(!form_->isVisible());
        QVERIFY(host_.received.isEmpty());  // posted, not sent
        QCoreApplication::processEvents();
        QCOMPARE(host_.received, QList<int>{1132});
    }

    // Message 1131 closes only when no screen shows, while 1132 closes even over a shown screen; a
    // refused close must leave the host list empty.
    void frameClosesTheWindow_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("screenShowing");
        QTest::addColumn<bool>("closes");
        QTest::newRow("a screen outside the module") << 1131 << false << true;
        QTest::newRow("the Close button leaves a shown screen") << 1132 << true << true;
        QTest::newRow("outside the module with a screen still shown") << 1131 << true << false;
    }
    void frameClosesTheWindow()
    {
        QFETCH(int, message);
        QFETCH(bool, screenShowing);
        QFETCH(bool, closes);
        form_->show();
        ScreenShowing = screenShowing;
        // A refused close shows the warning prompt, so only that case needs a scripted answer.
        if (!closes)
            prompts_->Expect(PromptAnswer::Ok);
        emit form_->Frame()->closeMainWindow(message);
        QCoreApplication::processEvents();
        QCOMPARE(form_->isVisible(), !closes);
        QCOMPARE(host_.received, closes ? QList<int>{message} : QList<int>{});
        // A later close through the window itself is the user's.
        ScreenShowing = false;
        host_.received.clear();
        form_->show();
        form_->close();
        QCoreApplication::processEvents();
        QCOMPARE(host_.received, QList<int>{1132});
    }

    void exitMessageClosesTheWindow()
    {
        form_->show();
        // A posted event of type 1025 must hide the window; the host message comes on the second
        // processEvents because the close posts it in turn.
        QCoreApplication::postEvent(form_, new QEvent(static_cast<QEvent::Type>(1025)));
        QCoreApplication::processEvents();
        QVERIFY(!form_->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(host_.received, QList<int>{1132});
    }

    // With no calculator found, an information prompt appears, nothing is started, and the button
    // stays usable.
    void calculatorNotFound()
    {
        CalculatorRecorder calculator;
        prompts_->Expect(PromptAnswer::Ok);
        Button("CalculBtn")->click();
        QCOMPARE(prompts_->Shown().size(), std::size_t(1));
        QCOMPARE(prompts_->Shown()[0].text, std::string("Can't find CALC.EXE..."));
        QCOMPARE(prompts_->Shown()[0].icon, PromptIcon::Information);
        QVERIFY(calculator.started.empty());
        QVERIFY(Button("CalculBtn")->isEnabled());
    }

    void calculatorStarts()
    {
        CalculatorRecorder calculator;
        calculator.found = "/usr/local/bin/xcalc";
        Button("CalculBtn")->click();
        QCOMPARE(calculator.started.size(), std::size_t(1));
        QCOMPARE(calculator.started[0].first, std::string("/usr/local/bin/xcalc"));
        // The program is started with its own directory as the working directory, and the process
        // id the recorder returns is kept by the form.
        QCOMPARE(calculator.started[0].second, std::string("/usr/local/bin"));
        QCOMPARE(form_->CalculatorProcess(), std::int64_t(4242));
        QVERIFY(Button("CalculBtn")->isEnabled());

        calculator.startSucceeds = false;
        prompts_->Expect(PromptAnswer::Ok);
        Button("CalculBtn")->click();
        QCOMPARE(prompts_->Shown().back().text, std::string("Unable to start /usr/local/bin/xcalc."));
        QVERIFY(Button("CalculBtn")->isEnabled());
    }

    // The search takes the first program of the list that is an executable file on the path.
    void calculatorSearch()
    {
        QTemporaryDir first, second;
        const auto make = [](const QString& path, bool executable) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            file.setPermissions(executable ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
        };
        make(first.filePath("kcalc"), false);  // not executable
        QDir(first.path()).mkdir("galculator");  // a folder
        make(second.filePath("kcalc"), true);
        make(first.filePath("xcalc"), true);
        const std::string path = ":" + first.path().toStdString() + ":" + second.path().toStdString() + "/";
        QCOMPARE(FindProgramOnPath({"gnome-calculator", "kcalc", "xcalc"}, path),
                 second.path().toStdString() + "/kcalc");
        QCOMPARE(FindProgramOnPath({"galculator", "xcalc"}, path), first.path().toStdString() + "/xcalc");
        QCOMPARE(FindProgramOnPath({"galculator"}, path), std::string());
        QCOMPARE(FindProgramOnPath({"xcalc"}, ""), std::string());
    }

    void helpButtonShowsTheHostContents()
    {
        HelpRecorder help;
        Button("HelpBtn")->click();
        QCOMPARE(help.calls.size(), std::size_t(1));
        // The tool bar button opens the host's help file, while the module's own file is a
        // different one.
        QCOMPARE(help.calls[0], std::make_tuple(std::string("VORN2003.HLP"), 11, 0));
        QCOMPARE(ApplicationHelpFile(), std::string("FTB2003.HLP"));
    }

    // Help links and the frame's More button reach the module's help file once the window exists.
    void interviewHelpGoesThroughFormHelp()
    {
        HelpRecorder help;
        // The context number passes through unchanged to the module's help file.
        ShowHelpContext(528);
        QCOMPARE(help.calls.size(), std::size_t(1));
        QCOMPARE(help.calls[0], std::make_tuple(std::string("FTB2003.HLP"), 1, 528));
    }
};

FTB_TEST_SUITE(MainFormTest)
#include "test_main_form.moc"
