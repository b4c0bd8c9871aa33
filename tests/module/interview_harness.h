// Drives an interview the way the host does: through the exports, in this process, with a
// scripted prompt seam; presses the frame's buttons, delivers posted events, and reads the store
// and the data file afterwards.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <string>

#include "child_form.h"
#include "data_file.h"
#include "field_store.h"
#include "frame.h"
#include "ftb_exports.h"
#include "main_form.h"
#include "run_state.h"
#include "run_state_module.h"
#include "scripted_prompts.h"

// Receives the close notifications as the host's window would.
class HostNotifyRecorder : public QObject {
public:
    QList<int> received;

protected:
    bool event(QEvent* e) override
    {
        const int type = int(e->type());
        if (type == kFtbClosedByUser || type == kFtbClosedOutsideModule) {
            received.append(type);
            return true;
        }
        return QObject::event(e);
    }
};

class InterviewHarness {
public:
    explicit InterviewHarness(std::string file, std::string identity = "123 456 782")
        : file_(std::move(file)), identity_(std::move(identity))
    {
        prompts.onUnexpected = [](const std::string& m) { QTest::qFail(m.c_str(), __FILE__, __LINE__); };
    }

    // A data file as the host hands it over: the identity in tag 1 and nothing else.
    void MakeDataFile()
    {
        CreateFieldStore();
        IdentityText = identity_;
        SetFieldStr(1, identity_);
        SaveDataFile(file_);
        FreeFieldStore();
        ResetRunState();
    }

    void Start(int screen = 7803)
    {
        const QByteArray path = Short(file_), id = Short(identity_), text = Short("");
        RunFTBModule(&host_, &notify, U(path), U(id), U(text), screen, 0, 0, kMainFormWidth, kMainFormHeight, 0, 0);
        Settle();
    }

    static void Settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    TFrameWnd* Frame() const { return ftbmodule::MainForm ? ftbmodule::MainForm->Frame() : nullptr; }
    TChildForm* Screen() const { return Frame() ? Frame()->CurrentScreen() : nullptr; }
    // The screen on show, 0 when none is.
    int Shown() const { return Screen() ? Frame()->CurrentSection() * 100 + Frame()->CurrentItem() : 0; }

    template <class T>
    T* Find(const char* name) const
    {
        return Screen() ? Screen()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    void Click(const char* button)
    {
        auto* b = Frame() ? Frame()->findChild<QAbstractButton*>(QString::fromLatin1(button)) : nullptr;
        QVERIFY2(b && b->isVisible(), button);
        b->click();
        Settle();
    }
    void Next() { Click("BtnNext"); }
    void Yes() { Click("BtnYes"); }
    void No() { Click("BtnNo"); }

    int End() { return FreeDLLResources(); }

    // The data file as a fresh process reads it.
    void ReadBack()
    {
        CreateFieldStore();
        IdentityText = identity_;
        QCOMPARE(OpenDataFile(file_), kOpenReadToEnd);
    }

    ScriptedPrompts prompts;
    HostNotifyRecorder notify;

private:
    static QByteArray Short(const std::string& s)
    {
        return QByteArray(1, char(s.size())) + QByteArray::fromStdString(s);
    }
    static const unsigned char* U(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

    QWidget host_;
    std::string file_;
    std::string identity_;
};
