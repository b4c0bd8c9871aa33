// The order of a run through the exports, in one process with the scripted prompt seam.
#include <QTest>
#include <QWidget>

#include "field_store.h"
#include "ftb_exports.h"
#include "run_state.h"
#include "run_state_module.h"
#include "scripted_prompts.h"

namespace {

QByteArray Short(const QByteArray& text) { return QByteArray(1, char(text.size())) + text; }

const unsigned char* U(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

// Counts the close notifications that reach the host.
class Recorder : public QObject {
public:
    QList<int> received;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() >= QEvent::User) {
            received.append(int(e->type()));
            return true;
        }
        return QObject::event(e);
    }
};

}  // namespace

class TestRun : public QObject {
    Q_OBJECT
private slots:
    void startScreenSplitsIntoSectionAndItem_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("item");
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
        ScriptedPrompts prompts;
        QWidget host;
        Recorder notify;
        RunFTBModule(&host, &notify, U(Short("/tmp/none.tax")), U(Short("ID")), U(Short("")), start, 0, 0, 640, 480,
                     0, 0);
        QCOMPARE(ScreenSection, section);
        QCOMPARE(ScreenItem, item);
        QCOMPARE(int(FreeDLLResources()), 1);
    }

    void entryKeepsTheHostsArguments()
    {
        ScriptedPrompts prompts;
        QWidget host;
        Recorder notify;
        const QByteArray identity = "Jane Citizen 123-456-782";
        RunFTBModule(&host, &notify, U(Short("/data/JANE.TAX")), U(Short(identity)), U(Short("kept")), 7803, 0, 0, 640,
                     480, 0, 0);
        QCOMPARE(QByteArray::fromStdString(GetFieldStr(1)), identity);
        QCOMPARE(GetFieldType(1), dtString);
        QCOMPARE(QByteArray::fromStdString(IdentityText), identity);
        QCOMPARE(DataFileName, std::string("/data/JANE.TAX"));
        QCOMPARE(CurrentFileName, std::string("/data/JANE.TAX"));
        QCOMPARE(ftbmodule::HostText, std::string("kept"));
        QCOMPARE(ftbmodule::HostNotifyWindow, static_cast<QObject*>(&notify));
        QVERIFY(ScreenHistory.empty());
        QCOMPARE(int(FreeDLLResources()), 1);
        // The store is released: nothing of the run is left to read.
        QCOMPARE(GetFieldStr(1), std::string());
    }

    void nullAndLongArgumentsAreSafe()
    {
        ScriptedPrompts prompts;
        QByteArray longText(255, 'x');
        RunFTBModule(nullptr, nullptr, nullptr, U(Short(longText)), nullptr, 7803, 0, 0, 0, 0, 1, 1);
        QCOMPARE(GetFieldStr(1).size(), std::size_t(255));
        QCOMPARE(DataFileName, std::string());
        QCOMPARE(int(FreeDLLResources()), 1);
    }

    void closeNotificationIsPostedNotSent()
    {
        ScriptedPrompts prompts;
        Recorder notify;
        RunFTBModule(nullptr, &notify, U(Short("/tmp/x.tax")), U(Short("1")), U(Short("")), 7803, 0, 0, 0, 0, 0, 0);
        ftbmodule::NotifyHostClosed(kFtbClosedByUser);
        QVERIFY(notify.received.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(notify.received, QList<int>{kFtbClosedByUser});
        QCOMPARE(int(FreeDLLResources()), 1);
    }
};

QTEST_MAIN(TestRun)
#include "test_run.moc"
