// The order of a run through the exports, in one process with the scripted prompt seam, on a
// real data file.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "data_file.h"
#include "field_store.h"
#include "ftb_exports.h"
#include "main_form.h"
#include "qtest_suites.h"
#include "run_state.h"
#include "run_state_module.h"
#include "scripted_prompts.h"

namespace {

// Prefixes the text with its length in a single byte, so only texts of up to 255 bytes fit. For
// example, "kept" becomes five bytes: the length 4, then k, e, p, t.
QByteArray Short(const QByteArray& text) { return QByteArray(1, char(text.size())) + text; }

// The pointer is only valid while the QByteArray lives. In Run the temporaries last until the end
// of the full call expression, so the exports can read them for the whole call.
const unsigned char* U(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

// Every file here is saved under this identity, and a run must pass the same identity to open it.
// The "wrong identity" row shows what happens when it does not.
const QByteArray kIdentity = "Jane Citizen 123-456-782";

// Counts the close notifications that reach the host.
class Recorder : public QObject {
public:
    // Event type numbers, in the order in which they arrive.
    QList<int> received;

protected:
    // Records and accepts any event in the user range; every other event goes to QObject as usual.
    bool event(QEvent* e) override
    {
        if (e->type() >= QEvent::User) {
            received.append(int(e->type()));
            return true;
        }
        return QObject::event(e);
    }
};

// Writes a data file as the host would have left it, then forgets it.
void MakeDataFile(const QString& path, const QByteArray& identity, int tag = 0, const std::string& answer = {},
                  bool lodged = false)
{
    // Sets the identity both as the global IdentityText and as field 1, the same way ReadBack sets
    // it, so that the save and a later open agree.
    CreateFieldStore();
    IdentityText = identity.toStdString();
    SetFieldStr(1, IdentityText);
    if (tag)
        SetFieldStr(tag, answer);
    if (lodged) {
        // These three fields mark the return as lodged; as the caller's comment says, the save
        // that follows then sets the save lock.
        SetFieldStr(1478, "01/10/2003");
        SetFieldStr(1479, "REF12345");
        SetFieldStr(1490, "10:15");
    }
    // A save that returns anything but 0 fails the test here, before the store is freed.
    QCOMPARE(SaveDataFile(path.toStdString()), 0);
    FreeFieldStore();
    // Clears the run state left behind by the save, so the run under test starts from nothing.
    ResetRunState();
}

// Reads a data file back into the store as a fresh process would.
void ReadBack(const QString& path, const QByteArray& identity)
{
    // Opens into a fresh store, so every field it finds must have come from the file. The caller
    // frees the store afterwards.
    CreateFieldStore();
    IdentityText = identity.toStdString();
    QCOMPARE(OpenDataFile(path.toStdString()), kOpenReadToEnd);
}

// The start screen defaults to 7803; the split test shows this as section 78, item 3. The host
// text "kept" is checked later through ftbmodule::HostText.
void Run(const QString& path, const QByteArray& identity, QObject* notify = nullptr, int start = 7803)
{
    RunFTBModule(nullptr, notify, U(Short(path.toLatin1())), U(Short(identity)), U(Short("kept")), start, 0, 0, 640,
                 480, 0, 0);
}

}  // namespace

class TestRun : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Path of the data file in the temporary directory, set anew by init for each test.
    QString file_;

private slots:
    // Removes both the data file and its .BAK from earlier tests, so a test only finds a file it
    // wrote itself.
    void init()
    {
        file_ = dir_.filePath(QStringLiteral("JANE.TAX"));
        QFile::remove(file_);
        QFile::remove(dir_.filePath(QStringLiteral("JANE.BAK")));
    }

    void startScreenSplitsIntoSectionAndItem_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("item");
        // The rows show the start screen splitting as start / 100 and start % 100; for example,
        // 7859 gives section 78 and item 59.
        QTest::newRow("first screen") << 7803 << 78 << 3;
        QTest::newRow("last screen") << 7859 << 78 << 59;
        QTest::newRow("host screen") << 8001 << 80 << 1;
        QTest::newRow("zero") << 0 << 0 << 0;
    }

    void startScreenSplitsIntoSectionAndItem()
    {
        QFETCH(int, start);
        QFETCH(int, section);
        QFETCH(int, item);
        MakeDataFile(file_, kIdentity);
        ScriptedPrompts prompts;
        Run(file_, kIdentity, nullptr, start);
        QCOMPARE(ScreenSection, section);
        QCOMPARE(ScreenItem, item);
        // FreeDLLResources returns 1 when the run ends well; the failed-save test shows that it
        // returns 0 when the final save fails.
        QCOMPARE(int(FreeDLLResources()), 1);
    }

    void runLoadsTheFileAndTheFinalSaveWritesIt()
    {
        MakeDataFile(file_, kIdentity, 96, "host's own");
        {
            ScriptedPrompts prompts;
            Recorder notify;
            Run(file_, kIdentity, &notify);
            QCOMPARE(GetFieldStr(96), std::string("host's own"));
            QCOMPARE(QByteArray::fromStdString(GetFieldStr(1)), kIdentity);
            QCOMPARE(DataFileName, file_.toStdString());
            QCOMPARE(CurrentFileName, file_.toStdString());
            QCOMPARE(ftbmodule::HostText, std::string("kept"));
            QCOMPARE(ftbmodule::HostNotifyWindow, static_cast<QObject*>(&notify));
            // This field is written only during the run, so it can only be in the file if the
            // final save inside FreeDLLResources wrote it.
            SetFieldStr(500, "typed during the run");
            QCOMPARE(int(FreeDLLResources()), 1);
            // The store is released: nothing of the run is left to read.
            QCOMPARE(GetFieldStr(500), std::string());
            // A file that opens well shows no prompt at all.
            QVERIFY(prompts.Shown().empty());
        }
        ReadBack(file_, kIdentity);
        QCOMPARE(GetFieldStr(500), std::string("typed during the run"));
        QCOMPARE(GetFieldStr(96), std::string("host's own"));
        FreeFieldStore();
    }

    void unreadableFileIsReportedAndNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("runIdentity");
        QTest::addColumn<QByteArray>("contents");  // empty: a real data file
        QTest::addColumn<QString>("reason");       // the message's second line
        QTest::newRow("wrong identity") << QByteArray("999") << QByteArray()
                                        << QStringLiteral("It does not open with this taxpayer's identity: it was saved "
                                                          "under another identity, it is not a tax return file, or it "
                                                          "is damaged.");
        // Contents of 28 bytes are not a multiple of 8, which the message reports as a cut-short
        // or foreign file.
        QTest::newRow("not a data file") << kIdentity << QByteArray("plain text, not enciphered!!")
                                         << QStringLiteral("Invalid file format: its 28 bytes are not a whole number of "
                                                           "blocks of 8, so it is not a tax return file, or it has been "
                                                           "cut short.");
    }

    void unreadableFileIsReportedAndNeverOverwritten()
    {
        QFETCH(QByteArray, runIdentity);
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        MakeDataFile(file_, kIdentity, 500, "earlier answer");
        // An empty contents column keeps the real file saved under kIdentity; otherwise the file
        // is overwritten with plain text.
        if (!contents.isEmpty()) {
            QFile f(file_);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(contents);
        }
        // Snapshot of the bytes, taken to show that neither the open nor the final save changes
        // the file.
        QFile before(file_);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytesBefore = before.readAll();
        before.close();
        {
            ScriptedPrompts prompts;
            // One Ok answer is queued for the error message that the failed open shows.
            prompts.Expect(PromptAnswer::Ok);
            Run(file_, runIdentity);
            QCOMPARE(prompts.Shown().size(), std::size_t(1));
            QCOMPARE(prompts.Shown()[0].icon, PromptIcon::Error);
            QCOMPARE(QString::fromStdString(prompts.Shown()[0].text),
                     QStringLiteral("Unable to open file - ") + file_ + QLatin1Char('\n') + reason);
            // The answer saved in the file is not loaded, because the file could not be read.
            QCOMPARE(GetFieldStr(500), std::string());
            QCOMPARE(int(FreeDLLResources()), 1);
        }
        QFile after(file_);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytesBefore);
    }

    // With no file present, the open reports it with one prompt, and the final save then creates
    // the file from what was typed.
    void missingFileIsReportedAndCreatedAtTheEnd()
    {
        ScriptedPrompts prompts;
        prompts.Expect(PromptAnswer::Ok);
        Run(file_, kIdentity);
        QCOMPARE(prompts.Shown().size(), std::size_t(1));
        SetFieldStr(500, "new");
        QCOMPARE(int(FreeDLLResources()), 1);
        ReadBack(file_, kIdentity);
        QCOMPARE(GetFieldStr(500), std::string("new"));
        FreeFieldStore();
    }

    void lodgedFileIsNotWrittenAndTheRunStillEndsWell()
    {
        MakeDataFile(file_, kIdentity, 0, {}, true);  // this save sets the save lock
        QFile before(file_);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytesBefore = before.readAll();
        before.close();
        ScriptedPrompts prompts;
        Run(file_, kIdentity);
        SetFieldStr(500, "changed after lodgment");
        QCOMPARE(int(FreeDLLResources()), 1);
        QFile after(file_);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // The final save leaves a lodged file byte for byte as it was, even though field 500
        // changed, yet FreeDLLResources still returns 1.
        QCOMPARE(after.readAll(), bytesBefore);
    }

    void failedFinalSaveIsReportedAsFailure()
    {
        MakeDataFile(file_, kIdentity);
        // Every write fails with ENOSPC, as a full disk would.
        struct FailingWrites : SaveFileOps {
            ssize_t Write(int, const void*, std::size_t) override
            {
                errno = ENOSPC;
                return -1;
            }
        } failing;
        ScriptedPrompts prompts;
        Run(file_, kIdentity);
        SetFieldStr(500, "unsaved");
        // One Ok answer is queued for the failure message shown by the save.
        prompts.Expect(PromptAnswer::Ok);
        // The previous ops are put back straight after the call, so the second FreeDLLResources
        // writes through the real file operations.
        SaveFileOps* previous = SetSaveFileOps(&failing);
        QCOMPARE(int(FreeDLLResources()), 0);
        SetSaveFileOps(previous);
        QCOMPARE(prompts.Shown().size(), std::size_t(1));
        // DataChanged stays set after the failed save, so the answers count as unsaved and are
        // kept.
        QVERIFY(DataChanged);
        // The answers are still held, and a later save succeeds.
        QCOMPARE(GetFieldStr(500), std::string("unsaved"));
        // The retry now succeeds and writes the answer that the first attempt lost.
        QCOMPARE(int(FreeDLLResources()), 1);
        ReadBack(file_, kIdentity);
        QCOMPARE(GetFieldStr(500), std::string("unsaved"));
        FreeFieldStore();
    }

    void screenOutsideTheModuleEndsTheRunAtOnce()
    {
        MakeDataFile(file_, kIdentity);
        ScriptedPrompts prompts;
        Recorder notify;
        // Screen 8001 splits into section 80, which the run does not handle, so the run ends at
        // once.
        Run(file_, kIdentity, &notify, 8001);
        // The close notification is posted, so it only reaches the Recorder once the event loop
        // runs.
        QCoreApplication::processEvents();
        QCOMPARE(notify.received, QList<int>{kFtbClosedOutsideModule});
        // The screen that could not be shown is remembered for the host to query.
        QCOMPARE(GetFailedScreenIndex(), 8001);
        QVERIFY(!ftbmodule::MainForm->isVisible());
        QCOMPARE(int(FreeDLLResources()), 1);
    }

    void nullAndLongArgumentsAreSafe()
    {
        ScriptedPrompts prompts;
        prompts.Expect(PromptAnswer::Ok);  // no file name: nothing can be opened
        QByteArray longText(255, 'x');
        // There is no path and no host text, and the identity is 255 bytes, the most that Short
        // can express.
        RunFTBModule(nullptr, nullptr, nullptr, U(Short(longText)), nullptr, 7803, 0, 0, 0, 0, 1, 1);
        // The whole identity reaches field 1, none of it cut off.
        QCOMPARE(GetFieldStr(1).size(), std::size_t(255));
        QCOMPARE(DataFileName, std::string());
        QCOMPARE(int(FreeDLLResources()), 1);
    }

    void closeNotificationIsPostedNotSent()
    {
        MakeDataFile(file_, kIdentity);
        ScriptedPrompts prompts;
        Recorder notify;
        Run(file_, kIdentity, &notify);
        QCoreApplication::processEvents();
        notify.received.clear();
        // Posting does not deliver the event during the call; it only arrives at the next
        // processEvents.
        ftbmodule::NotifyHostClosed(kFtbClosedByUser);
        QVERIFY(notify.received.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(notify.received, QList<int>{kFtbClosedByUser});
        QCOMPARE(int(FreeDLLResources()), 1);
    }
};

FTB_TEST_SUITE(TestRun)
#include "test_run.moc"
