// A run on a file whose family benefit answers fail their check value: the user is told, offered
// the backup when it is whole, and otherwise (or by choice) gets the damaged answers read-only.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "cipher.h"
#include "damaged_answers.h"
#include "data_file.h"
#include "data_format.h"
#include "field_store.h"
#include "ftb_exports.h"
#include "help_file.h"
#include "help_viewer.h"
#include "main_form.h"
#include "qtest_suites.h"
#include "run_state.h"
#include "run_state_module.h"
#include "scripted_prompts.h"

namespace {

// Each save, read and garble here sets IdentityText to this, and Garble derives the cipher key
// from its digits, so every file in a test is enciphered with the same key.
const std::string kIdentity = "Jane Citizen 123-456-782";
constexpr int kAmount = 1247;  // the claimant's other income, an answer of the module

// The exports take a string as one length byte followed by the text: "abc" becomes the byte 3 and
// then abc.
QByteArray Short(const std::string& text) { return QByteArray(1, char(text.size())) + QByteArray::fromStdString(text); }
// The pointer points into the QByteArray, so it is used within the same full expression, as in
// Run, where the temporaries last until the call returns.
const unsigned char* U(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

// A file that cannot be opened reads as an empty array.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A save by the module with the answer `amount`.
void SaveWithAmount(const std::string& path, long double amount)
{
    // A fresh store and run state for each call, so nothing from an earlier save or run reaches
    // this one.
    CreateFieldStore();
    ResetRunState();
    IdentityText = kIdentity;
    SetFieldStr(1, kIdentity);
    SetFieldVal(96, 40000);
    SetFieldVal(kAmount, amount);
    SetFieldChecked(1299);
    // SaveDataFile gives 0 on success.
    QCOMPARE(SaveDataFile(path), 0);
}

// The answer changed on the disk behind the check value's back, as a bad copy would.
void Garble(const std::string& path, long double amount)
{
    CreateFieldStore();
    ResetRunState();
    IdentityText = kIdentity;
    // The saved answers are read back first, so kAmount is the only answer that differs from what
    // the file held.
    QCOMPARE(ReadDataFile(path).code, kOpenReadToEnd);
    SetFieldVal(kAmount, amount);
    // The enciphered bytes are written straight to the path rather than through SaveDataFile, so
    // no backup is made of the file being overwritten; Garble on backup_ damages the backup
    // itself.
    const SecureBytes bytes = EncipherBytes(BuildPlainData(), MakeKey(KeyDigits(kIdentity)));
    QFile f(QString::fromStdString(path));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    // Freed and reset so that the next Run builds its store from the file alone.
    FreeFieldStore();
    ResetRunState();
}

void Run(const std::string& path)
{
    // No host window and no notify target, so the close notifications go nowhere in these tests.
    RunFTBModule(nullptr, nullptr, U(Short(path)), U(Short(kIdentity)), U(Short("")), 7803, 0, 0, 640, 480, 0, 0);
}

}  // namespace

class TestDamagedAnswers : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Set by init before each test, side by side in the one temporary folder.
    std::string file_, backup_;

private slots:
    void init()
    {
        file_ = dir_.filePath(QStringLiteral("JANE.TAX")).toStdString();
        backup_ = dir_.filePath(QStringLiteral("JANE.BAK")).toStdString();
        // Removing both first makes each test start from the same pair, whatever the test before
        // it removed or garbled.
        QFile::remove(QString::fromStdString(file_));
        QFile::remove(QString::fromStdString(backup_));
        SaveWithAmount(file_, 1250);   // becomes the backup
        // This save leaves 1250 in the backup; Garble then puts 9999 in the file, so no test ever
        // reads 2000.
        SaveWithAmount(file_, 2000);
        Garble(file_, 9999);
    }

    void theBackupRestoresTheLastGoodAnswers()
    {
        {
            ScriptedPrompts prompts;
            // Yes takes the backup.
            prompts.Expect(PromptAnswer::Yes);
            Run(file_);
            QCOMPARE(prompts.Shown().size(), std::size_t(1));
            const RecordedPrompt& box = prompts.Shown()[0];
            QCOMPARE(box.icon, PromptIcon::Warning);
            QCOMPARE(box.buttons, PromptButtons::YesNo);
            QCOMPARE(box.defaultAnswer, PromptAnswer::No);
            QCOMPARE(box.caption, std::string(kDamagedAnswersCaption));
            QVERIFY(box.text.starts_with("The family benefit answers in the file " + file_ + " are damaged"));
            QVERIFY(box.text.find("when the file was last saved, on ") != std::string::npos);
            QVERIFY(box.text.find("The backup " + backup_) != std::string::npos);
            QVERIFY(box.text.find("read-only") != std::string::npos);
            // 1250 is the answer of the first save, now in the backup, and not the damaged 9999.
            QCOMPARE(GetFieldVal(kAmount), 1250.0L);
            QVERIFY(!FamilyAnswersReadOnly);
            QVERIFY(!ftbmodule::MainForm->windowTitle().contains(QStringLiteral("read-only")));
            QCOMPARE(int(FreeDLLResources()), 1);
        }
        // The file now holds the backup's answers, whole.
        CreateFieldStore();
        IdentityText = kIdentity;
        QCOMPARE(ReadDataFile(file_).code, kOpenReadToEnd);
        QCOMPARE(GetFieldVal(kAmount), 1250.0L);
        FreeFieldStore();
        ResetRunState();
    }

    void theDamagedAnswersOpenReadOnly()
    {
        // Taken before the run, to show afterwards that neither file was written.
        const QByteArray fileBefore = FileBytes(QString::fromStdString(file_));
        const QByteArray backupBefore = FileBytes(QString::fromStdString(backup_));
        {
            ScriptedPrompts prompts;
            // No keeps the damaged answers, which opens them read-only.
            prompts.Expect(PromptAnswer::No);
            Run(file_);
            QCOMPARE(GetFieldVal(kAmount), 9999.0L);
            QVERIFY(FamilyAnswersReadOnly);
            QVERIFY(ftbmodule::MainForm->windowTitle().endsWith(
                QStringLiteral("(read-only: damaged family benefit answers)")));

            // The Save button refuses, and says why.
            auto* save = ftbmodule::MainForm->findChild<QToolButton*>(QStringLiteral("SaveBtn"));
            QVERIFY(save);
            prompts.Expect(PromptAnswer::Ok);
            QTest::mouseClick(save, Qt::LeftButton);
            // The first prompt is the damaged-answers question and the second is the refusal to
            // save.
            QCOMPARE(prompts.Shown().size(), std::size_t(2));
            QCOMPARE(prompts.Shown()[1].icon, PromptIcon::Error);
            QCOMPARE(prompts.Shown()[1].text, std::string(kReadOnlyAnswersText));

            // Nor does the end of the run write anything.
            SetFieldStr(500, "typed while read-only");
            // A changed field with DataChanged set would otherwise make the end of the run write
            // the file.
            DataChanged = true;
            QCOMPARE(int(FreeDLLResources()), 1);
        }
        QCOMPARE(FileBytes(QString::fromStdString(file_)), fileBefore);
        QCOMPARE(FileBytes(QString::fromStdString(backup_)), backupBefore);
    }

    void withoutAWholeBackupOnlyReadingIsOffered_data()
    {
        QTest::addColumn<int>("backup");  // 0 none, 1 damaged as well
        QTest::addColumn<QString>("reason");
        QTest::newRow("no backup") << 0 << QStringLiteral("There is no such file.");
        QTest::newRow("damaged backup") << 1 << QStringLiteral("The family benefit answers in it are damaged");
    }

    void withoutAWholeBackupOnlyReadingIsOffered()
    {
        QFETCH(int, backup);
        QFETCH(QString, reason);
        // Either way no copy holds whole answers: 0 removes the backup, and 1 garbles it with
        // 7777.
        if (backup == 0)
            QVERIFY(QFile::remove(QString::fromStdString(backup_)));
        else
            Garble(backup_, 7777);
        ScriptedPrompts prompts;
        // The only button offered is Ok, so that is the one answer scripted.
        prompts.Expect(PromptAnswer::Ok);
        Run(file_);
        QCOMPARE(prompts.Shown().size(), std::size_t(1));
        const RecordedPrompt& box = prompts.Shown()[0];
        QCOMPARE(box.buttons, PromptButtons::Ok);
        QCOMPARE(box.icon, PromptIcon::Warning);
        // The data row's reason follows straight after "cannot take their place.".
        QVERIFY(box.text.find("The backup " + backup_ + " cannot take their place. " + reason.toStdString()) !=
                std::string::npos);
        QVERIFY(box.text.find("opened read-only") != std::string::npos);
        QVERIFY(box.text.find("\"Damaged family benefit answers\"") != std::string::npos);
        // With no whole copy, the damaged 9999 is what gets loaded.
        QCOMPARE(GetFieldVal(kAmount), 9999.0L);
        QVERIFY(FamilyAnswersReadOnly);
        QCOMPARE(int(FreeDLLResources()), 1);
    }

    // The topic the message names: under its caption, and plain that the host's fields are not
    // covered.
    void theHelpTopicExplainsTheMessage()
    {
        QFile file(QString::fromStdString(HelpFilePath("FTB2003.HLP")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The topic is looked up by the same help context the message uses, in the help file read
        // from the disk.
        const auto topic = FindHelpTopic(ParseHelpFile(file.readAll().toStdString()), kDamagedAnswersHelpContext);
        QVERIFY(topic);
        QCOMPARE(topic->title, std::string(kDamagedAnswersCaption));
        QVERIFY(topic->html.find("other parts of your tax return are not covered") != std::string::npos);
        QVERIFY(topic->html.find(".BAK") != std::string::npos);
    }

    void aWholeFileOpensWithoutAWord()
    {
        // Overwrites the file that init garbled; freeing and resetting afterwards leaves Run to
        // read it from the disk.
        SaveWithAmount(file_, 3000);
        FreeFieldStore();
        ResetRunState();
        // No answer is scripted, so the run must show no prompt at all.
        ScriptedPrompts prompts;
        Run(file_);
        QVERIFY(prompts.Shown().empty());
        QCOMPARE(GetFieldVal(kAmount), 3000.0L);
        QVERIFY(!FamilyAnswersReadOnly);
        QCOMPARE(int(FreeDLLResources()), 1);
    }
};

FTB_TEST_SUITE(TestDamagedAnswers)
#include "test_damaged_answers.moc"
