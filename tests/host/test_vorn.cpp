// The stand-in host: refuses unusable libraries with a message and calls the exports in order.
#include <QFile>
#include <QLibrary>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "data_file.h"
#include "field_store.h"
#include "qtest_suites.h"
#include "run_state.h"
#include "scripted_prompts.h"
#include "vorn_window.h"

namespace {

// Field for field, this must match the layout of the library's FakeCalls, because the pointer that
// FakeState returns is reinterpreted as this type. The fields need no initializers since they are
// only read through that pointer.
struct FakeCalls {
    int runs;
    int failedQueries;
    int frees;
    std::int32_t startScreen;
    char identity[256];
    void* notify;
};

// Fake("fake_module_ok") gives FAKE_DIR "/libfake_module_ok.so", the name the test build gives
// each variant of the module library.
QString Fake(const char* name) { return QStringLiteral(FAKE_DIR "/lib%1.so").arg(QLatin1String(name)); }

void SetText(VornWindow& window, const char* name, const QString& text)
{
    // The edits are found by object name; a QVERIFY failure here returns only from this helper.
    auto* edit = window.findChild<QLineEdit*>(QLatin1String(name));
    QVERIFY(edit);
    edit->setText(text);
}

}  // namespace

class TestVorn : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // This is the data file path inside dir_, which lasts as long as the test object; init sets it
    // afresh.
    QString file_;

    // A window on a fresh data file in the test's folder.
    void Aim(VornWindow& window)
    {
        SetText(window, "DataFileEdit", file_);
        SetText(window, "IdentityEdit", QStringLiteral("123 456 782"));
    }

private slots:
    void init()
    {
        // Each test starts with no data file, so the first run creates it from the host's answers.
        file_ = dir_.filePath(QStringLiteral("SMITH.TAX"));
        QFile::remove(file_);
    }

    // Each row pairs a library with a fragment that the single reported message must contain.
    void refusesUnusableLibraries_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("module newer") << Fake("fake_module_newer") << QStringLiteral("the module is newer than");
        QTest::newRow("module older") << Fake("fake_module_older") << QStringLiteral("the module is older than");
        QTest::newRow("not a module") << Fake("fake_not_a_module") << QStringLiteral("lacks the module's entry points");
        QTest::newRow("missing") << Fake("no_such_module") << QStringLiteral("could not be loaded");
    }

    void refusesUnusableLibraries()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        VornWindow window(path);
        Aim(window);
        QStringList reported;
        window.reportError = [&](const QString& text) { reported << text; };
        // A refused library must give exactly one message, and must not leave a run marked as in
        // progress.
        QVERIFY(!window.StartInterview());
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().contains(expected), qPrintable(reported.first()));
        QVERIFY(!window.RunInProgress());
    }

    void callsTheExportsInTheHostsOrder()
    {
        VornWindow window(Fake("fake_module_ok"));
        Aim(window);
        window.reportError = [](const QString& text) { QFAIL(qPrintable(text)); };
        QVERIFY(window.StartInterview());
        // A QLibrary on the same path shares the library already loaded by the window, so
        // FakeState exposes the counters that the host's calls changed.
        QLibrary lib(Fake("fake_module_ok"));  // the same loaded instance
        auto state = reinterpret_cast<FakeCalls* (*)()>(lib.resolve("FakeState"))();
        QCOMPARE(state->runs, 1);
        // The host started the module at screen 7803 and passed the identity typed into
        // IdentityEdit.
        QCOMPARE(state->startScreen, 7803);
        QCOMPARE(QByteArray(state->identity), QByteArray("123 456 782"));
        // The notify pointer given to RunFTBModule is the object the module posts its close events
        // to.
        QCOMPARE(state->notify, static_cast<void*>(window.NotifyTarget()));
        QVERIFY(window.RunInProgress());
        // Resources stay held while the run is open.
        QCOMPARE(state->frees, 0);

        // The module posts its close notification; the host asks where to continue and ends the run.
        QCoreApplication::postEvent(window.NotifyTarget(), new QEvent(QEvent::Type(kFtbClosedOutsideModule)));
        // postEvent only queues the event, so nothing is freed until processEvents delivers it.
        QCOMPARE(state->frees, 0);
        QCoreApplication::processEvents();
        // On that close the host queried the failed screen index once, then freed once. The 8001
        // it got back is the fake's fixed answer and becomes LastExitScreen.
        QCOMPARE(state->failedQueries, 1);
        QCOMPARE(state->frees, 1);
        QVERIFY(!window.RunInProgress());
        QCOMPARE(window.LastExitScreen(), 8001);
        QVERIFY(window.Outcome().contains(QStringLiteral("continues at screen 8001")));

        // A second run in the same process.
        QVERIFY(window.StartInterview());
        // The counters carry over into the second run because the library stays loaded.
        QCOMPARE(state->runs, 2);
        QCoreApplication::postEvent(window.NotifyTarget(), new QEvent(QEvent::Type(kFtbClosedByUser)));
        QCoreApplication::processEvents();
        QCOMPARE(state->frees, 2);
        QVERIFY(window.Outcome().contains(QStringLiteral("was closed")));
    }

    void closingTheHostEndsAnOpenRun()
    {
        // This QLibrary is declared outside the window's scope, so the counters stay reachable
        // until after the window is gone.
        QLibrary lib(Fake("fake_module_ok"));
        {
            VornWindow window(Fake("fake_module_ok"));
            Aim(window);
            QVERIFY(window.StartInterview());
            auto state = reinterpret_cast<FakeCalls* (*)()>(lib.resolve("FakeState"))();
            // Frees are counted from this baseline, because the test does not reset the library's
            // counters.
            const int freesBefore = state->frees;
            window.close();
            // Closing the window while a run is open frees the module's resources once.
            QCOMPARE(state->frees, freesBefore + 1);
        }
    }

    void loadsTheRealModule()
    {
        // FTB_MODULE_PATH is the real module library, driven through one user close.
        VornWindow window(QStringLiteral(FTB_MODULE_PATH));
        Aim(window);
        window.reportError = [](const QString& text) { QFAIL(qPrintable(text)); };
        QVERIFY(window.StartInterview());
        QVERIFY(window.RunInProgress());
        QCoreApplication::postEvent(window.NotifyTarget(), new QEvent(QEvent::Type(kFtbClosedByUser)));
        QCoreApplication::processEvents();
        QVERIFY(!window.RunInProgress());
        QVERIFY(window.LastFreeResult());
    }

    void createsTheDataFileWithTheHostsAnswers()
    {
        VornWindow window(Fake("fake_module_ok"));
        Aim(window);
        // These answers go into the data file when the run starts; the field read-back below
        // checks them.
        SetText(window, "TaxableIncomeEdit", QStringLiteral("52000"));
        SetText(window, "RentalResultEdit", QStringLiteral("-1500.50"));
        QVERIFY(window.StartInterview());
        window.close();

        CreateFieldStore();
        // The store and identity are set up to read the file back on their own, apart from the
        // window.
        IdentityText = "123456782";
        QCOMPARE(OpenDataFile(file_.toStdString()), kOpenReadToEnd);
        QCOMPARE(double(GetFieldVal(96)), 52000.0);
        QCOMPARE(double(GetFieldVal(199)), -1500.5);
        // Field 126 was never given a value, so it stays without a type.
        QCOMPARE(GetFieldType(126), dtNone);  // left empty: as in the file
        QCOMPARE(GetFieldStr(1), std::string("123 456 782"));
        // Freeing the store and resetting the run state keeps this read-back out of later tests.
        FreeFieldStore();
        ResetRunState();
    }

    void leavesAFileItCannotReadAlone()
    {
        {
            VornWindow window(Fake("fake_module_ok"));
            Aim(window);
            QVERIFY(window.StartInterview());
            // The first window writes the file under identity "123 456 782".
            window.close();
        }
        QFile f(file_);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        VornWindow window(Fake("fake_module_ok"));
        Aim(window);
        // A different identity and income meet the existing file, which this window should not
        // overwrite.
        SetText(window, "IdentityEdit", QStringLiteral("987 654 321"));
        SetText(window, "TaxableIncomeEdit", QStringLiteral("1"));
        ScriptedPrompts prompts;
        // The one expected box is answered Ok, and any other box fails the test through
        // ScriptedPrompts.
        prompts.Expect(PromptAnswer::Ok);
        QVERIFY(!window.StartInterview());
        QCOMPARE(prompts.Shown().size(), std::size_t(1));
        QVERIFY(!window.RunInProgress());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Byte for byte, the refused start left the file as the first run wrote it.
        QCOMPARE(f.readAll(), before);
    }
};

FTB_TEST_SUITE(TestVorn)
#include "test_vorn.moc"
