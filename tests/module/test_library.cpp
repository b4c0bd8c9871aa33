// The module library as the host sees it: loaded with dlopen, four exports, repeated runs.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include "data_file.h"
#include "field_store.h"
#include "ftb_exports.h"
#include "qtest_suites.h"
#include "run_state.h"

class TestLibrary : public QObject {
    Q_OBJECT
private:
    void* handle_ = nullptr;
    template <typename Fn>
    Fn Resolve(const char* name)
    {
        return reinterpret_cast<Fn>(dlsym(handle_, name));
    }

private slots:
    void initTestCase()
    {
        handle_ = dlopen(FTB_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(handle_, dlerror());
        // A modal box would wait for a user that a test does not have.
        auto* watchdog = new QTimer(this);
        connect(watchdog, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                qWarning("unexpected modal window: %s", qPrintable(modal->windowTitle()));
                modal->close();
                QFAIL("the library showed a modal window");
            }
        });
        watchdog->start(50);
    }

    void checkVersion_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<int>("result");
        QTest::newRow("same") << 1 << 0;
        QTest::newRow("older") << 0 << 1;
        QTest::newRow("much older") << -5 << 1;
        QTest::newRow("newer") << 2 << -1;
    }

    void checkVersion()
    {
        QFETCH(int, host);
        QFETCH(int, result);
        auto check = Resolve<CheckVersionFn>("CheckVersion");
        QVERIFY(check);
        QCOMPARE(int(check(static_cast<std::int16_t>(host))), result);
    }

    void twoRunsInOneProcess()
    {
        auto run = Resolve<RunFTBModuleFn>("RunFTBModule");
        auto failed = Resolve<GetFailedScreenIndexFn>("GetFailedScreenIndex");
        auto freeRes = Resolve<FreeDLLResourcesFn>("FreeDLLResources");
        QVERIFY(run && failed && freeRes);

        QTemporaryDir dir;
        QWidget hostWindow;
        QObject notify;
        const QByteArray path = dir.filePath(QStringLiteral("RUN.TAX")).toLatin1();
        // The host hands over an existing file (made here with the test's own copy of the store).
        CreateFieldStore();
        IdentityText = "123 456 782";
        SetFieldStr(1, IdentityText);
        QCOMPARE(SaveDataFile(path.toStdString()), 0);
        FreeFieldStore();
        QByteArray file = QByteArray(1, char(path.size())) + path;
        const QByteArray identity = QByteArray("\x0b") + "123 456 782";
        const QByteArray empty(1, '\0');
        for (int i = 0; i < 2; ++i) {
            run(&hostWindow, &notify, reinterpret_cast<const unsigned char*>(file.constData()),
                reinterpret_cast<const unsigned char*>(identity.constData()),
                reinterpret_cast<const unsigned char*>(empty.constData()), 7803, 10, 10, 800, 600, 0, 0);
            QCoreApplication::processEvents();
            // The host closed nothing and no screen failed: the run is still on its first screen.
            QCOMPARE(int(failed()), 0);
            QCOMPARE(int(freeRes()), 1);
        }
        // Both runs ended with the final save: the file still opens with the identity.
        CreateFieldStore();
        QCOMPARE(OpenDataFile(path.toStdString()), kOpenReadToEnd);
        QCOMPARE(GetFieldStr(1300), std::string("EI"));
        FreeFieldStore();
    }

    void cleanupTestCase()
    {
        // The host unloads the library while its application still exists.
        QVERIFY(handle_);
        QCOMPARE(dlclose(handle_), 0);
    }
};

FTB_TEST_SUITE(TestLibrary)
#include "test_library.moc"
