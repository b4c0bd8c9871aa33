// The developer's tag inspector: reading each type of field, setting by type, its refusals, the
// keyboard, and the frame's "Tags" button that creates it in developer mode only.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <limits>

#include <optional>

#include "field_store.h"
#include "frame.h"
#include "main_form.h"
#include "main_form_fixture.h"
#include "qtest_suites.h"
#include "run_state.h"
#include "run_state_module.h"
#include "screenshots.h"
#include "scripted_prompts.h"
#include "screen_protocol.h"
#include "tag_inspector.h"
#include "tax_edit.h"

namespace {

// Fields of every type, as a return in progress holds them.
enum Kind { kNumeric, kCurrency, kCurrencyCnt, kCheckedBox, kUncheckedBox, kLongText, kShortText, kList, kEmptyList,
            kWorksheetWithRows, kWorksheetWithout, kNone, kNotANumber };

// Numeric kinds are stored as an extended value through PutFieldRecord. Check boxes and text go
// through their own setters and return early, and kNone leaves the tag unset.
void Fill(int tag, Kind kind)
{
    FieldValue record;
    switch (kind) {
    case kNumeric: record.type = dtNumeric; record.bytes = ExtendedToBytes(42); break;
    case kCurrency: record.type = dtCurrency; record.bytes = ExtendedToBytes(1234.5L); break;
    case kCurrencyCnt: record.type = dtCurrencyCnt; record.bytes = ExtendedToBytes(0.1L); break;
    // A quiet NaN stored as currency, which Get shows as "Invalid value".
    case kNotANumber:
        record.type = dtCurrency;
        record.bytes = ExtendedToBytes(std::numeric_limits<long double>::quiet_NaN());
        break;
    case kCheckedBox: SetFieldChecked(tag); return;
    case kUncheckedBox: SetFieldUnchecked(tag); return;
    // Long and short text are both set with SetFieldStr; the Get rows expect String for this text
    // and Small String for "Mia".
    case kLongText: SetFieldStr(tag, "Mia Citizen-Jones"); return;
    case kShortText: SetFieldStr(tag, "Mia"); return;
    case kList: record.type = dtList; record.list = FieldList{"01/07/2002", "30/06/2003"}; break;
    // A list type with no lines, which Get shows as empty text.
    case kEmptyList: record.type = dtList; break;
    case kWorksheetWithRows: {
        record.type = dtWorksheet;
        WorksheetRow row;
        row.number = 1;
        row.tag = 710;
        row.value.type = dtSmallStr;
        record.rows = std::vector<WorksheetRow>{row};
        break;
    }
    // emplace makes the rows present but empty, which Get reports differently from a worksheet
    // that has rows.
    case kWorksheetWithout: record.type = dtWorksheet; record.rows.emplace(); break;
    case kNone: return;
    }
    PutFieldRecord(tag, record);
}

}  // namespace

class TagInspectorTest : public QObject {
    Q_OBJECT

    ScriptedPrompts* prompts_ = nullptr;
    // Created in init and reset in cleanup, so no test sees the interview of another test.
    std::optional<TInterviewScope> interview_;  // one for each test
    TfrmGetTag* window_ = nullptr;

    // Only fills in the tag; the caller presses Get or Set.
    void Enter(int tag) { window_->edtTag->setText(QString::number(tag)); }

private slots:
    // The window is made after the store, the run state and the interview scope exist, and
    // DataChanged is cleared last so that nothing done during setup counts as a change.
    void init()
    {
        CreateFieldStore();
        ResetRunState();
        interview_.emplace();
        DeveloperMode = false;
        prompts_ = new ScriptedPrompts;
        window_ = new TfrmGetTag(nullptr);
        window_->show();
        DataChanged = false;
    }
    // Fails the test if any queued prompt answer was never used.
    void cleanup()
    {
        delete window_;
        window_ = nullptr;
        QCOMPARE(prompts_->Pending(), std::size_t(0));
        delete prompts_;
        DeveloperMode = false;
        interview_.reset();
        FreeFieldStore();
    }

    void windowAsDesigned()
    {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Get Tag"));
        QCOMPARE(window_->size(), QSize(522, 225));
        QVERIFY(window_->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(window_->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(window_->edtTag->NumericType(), TNumericType::ntNumeric);
        QCOMPARE(window_->edtTag->Decimals(), 0);
        QCOMPARE(window_->edtTag->MaxLength(), 8);
        QVERIFY(window_->chkCheckDataType->isHidden());
        QVERIFY(window_->btnGetIt->isDefault());
        QVERIFY(!window_->GroupBox1->isEnabled());
        QCOMPARE(window_->GroupBox1->title(), QStringLiteral("Data Type"));
        const QStringList captions{"Numeric", "Currency", "Currency + Cents", "CheckBox", "String",
                                   "Small String", "Undefined", "List", "Worksheet"};
        // findChildren lists the radios in creation order, so this compares captions position by
        // position.
        const QList<QRadioButton*> radios = window_->GroupBox1->findChildren<QRadioButton*>();
        QCOMPARE(radios.size(), captions.size());
        for (qsizetype i = 0; i < radios.size(); ++i)
            QCOMPARE(radios.at(i)->text(), captions.at(i));
        QCOMPARE(window_->Label3->text(), QStringLiteral("For CheckBox's do a get first."));
        QCOMPARE(window_->Label4->text(), QStringLiteral("If box on form is of type SEDT then refresh will not work"));
        // Every widget that takes focus, other than a label, must have an accessible name; a
        // failure reports the widget's objectName.
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<QLabel*>(w))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
    }

    // The tag field takes digits only, at most eight of them.
    void tagFieldTakesDigits()
    {
        window_->edtTag->setFocus();
        QTest::keyClicks(window_->edtTag, QStringLiteral("1a2-3.4 567890"));
        // Letters, '-', '.' and the space are dropped, and of the digits 1234567890 only the first
        // eight fit.
        QCOMPARE(window_->edtTag->text(), QStringLiteral("12345678"));
    }

    void invalidTagsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("set");
        // Tags 0 and 2000 and an empty entry are refused; tag 1999 is accepted in other tests.
        QTest::newRow("0, Get") << "0" << false;
        QTest::newRow("2000, Get") << "2000" << false;
        QTest::newRow("empty, Get") << "" << false;
        QTest::newRow("2000, Set") << "2000" << true;
        QTest::newRow("0, Set") << "0" << true;
    }
    void invalidTagsAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(bool, set);
        // A check box shown by an earlier Get gives way, so that the message is seen.
        Fill(9, kCheckedBox);
        Enter(9);
        window_->btnGetIt->click();
        QVERIFY(window_->chkCheckDataType->isVisible());
        DataChanged = false;

        window_->edtTag->setText(text);
        (set ? window_->btnSetIt : window_->btnGetIt)->click();
        // The refusal text is put into the value box, which is shown in place of the check box.
        QCOMPARE(window_->edtValue->text(), QString::fromLatin1(kInvalidTagText));
        QVERIFY(window_->edtValue->isVisible());
        QVERIFY(window_->chkCheckDataType->isHidden());
        QVERIFY(window_->radCheckBox->isChecked());  // the type shown stays as it was
        // A refused Set changes nothing in the data.
        QVERIFY(!DataChanged);
    }

    void getShowsEachType_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("value");  // empty: the check box shows instead
        QTest::addColumn<bool>("checked");
        QTest::newRow("numeric") << 960 << int(kNumeric) << "radNumeric" << "42" << false;
        QTest::newRow("currency") << 1246 << int(kCurrency) << "radCurrency" << "1234.5" << false;
        QTest::newRow("currency and cents") << 1248 << int(kCurrencyCnt) << "radCurrencyCnt" << "0.1" << false;
        // A NaN is shown as text rather than as a number.
        QTest::newRow("a number that cannot be shown")
            << 1246 << int(kNotANumber) << "radCurrency" << "Invalid value" << false;
        QTest::newRow("checked box") << 17 << int(kCheckedBox) << "radCheckBox" << "" << true;
        QTest::newRow("unchecked box") << 18 << int(kUncheckedBox) << "radCheckBox" << "" << false;
        QTest::newRow("string") << 1100 << int(kLongText) << "radString" << "Mia Citizen-Jones" << false;
        QTest::newRow("small string") << 1101 << int(kShortText) << "radSmallStr" << "Mia" << false;
        // Each list line is followed by CR LF, the last line included.
        QTest::newRow("list") << 1249 << int(kList) << "radList" << "01/07/2002\r\n30/06/2003\r\n" << false;
        QTest::newRow("list without lines") << 399 << int(kEmptyList) << "radList" << "" << false;
        // Tags 771 and 773, written as 751 plus an offset.
        QTest::newRow("worksheet with rows")
            << 751 + 20 << int(kWorksheetWithRows) << "radWorksheet" << "Worksheet exists" << false;
        QTest::newRow("worksheet without rows")
            << 751 + 22 << int(kWorksheetWithout) << "radWorksheet" << "No Worksheets exist" << false;
        // Tag 1999 has never been set, so Get finds no data type.
        QTest::newRow("fresh tag") << 1999 << int(kNone) << "radUndefined" << "Unsupported Data Type" << false;
    }
    void getShowsEachType()
    {
        QFETCH(int, tag);
        QFETCH(int, kind);
        QFETCH(QString, radio);
        QFETCH(QString, value);
        QFETCH(bool, checked);
        Fill(tag, Kind(kind));
        // Presets text so the test shows that Get overwrites the value box, even when the result
        // is empty.
        window_->edtValue->setText(QStringLiteral("left over"));
        Enter(tag);
        window_->btnGetIt->click();
        QVERIFY(window_->findChild<QRadioButton*>(radio)->isChecked());
        // Check-box kinds show the check box in place of the value box.
        const bool box = kind == kCheckedBox || kind == kUncheckedBox;
        QCOMPARE(window_->chkCheckDataType->isVisible(), box);
        QCOMPARE(window_->edtValue->isVisible(), !box);
        if (box)
            QCOMPARE(window_->chkCheckDataType->isChecked(), checked);
        else
            QCOMPARE(window_->edtValue->text(), value);
        // Takes a screenshot of the list case only.
        if (kind == kList)
            SaveScreenshot(*window_, QStringLiteral("tag_inspector_list"));
    }

    void setStoresByType_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownAfter");  // what a Get then shows
        QTest::addColumn<bool>("changes");
        QTest::newRow("numeric") << 960 << int(kNumeric) << "60012" << "60012" << true;
        QTest::newRow("currency and cents") << 1248 << int(kCurrencyCnt) << "12.75" << "12.75" << true;
        // Text that is not a number stores 0 on a currency field and still counts as a change.
        QTest::newRow("abc on a currency stores 0") << 1246 << int(kCurrency) << "abc" << "0" << true;
        QTest::newRow("string") << 1100 << int(kLongText) << "Noah Citizen-Jones" << "Noah Citizen-Jones" << true;
        QTest::newRow("string that becomes short") << 1100 << int(kLongText) << "Noah" << "Noah" << true;
        QTest::newRow("small string") << 1101 << int(kShortText) << "Zoë" << "Zoë" << true;
        // A tag with no type, a list or a worksheet is left alone by Set: DataChanged stays false
        // and the type is unchanged.
        QTest::newRow("fresh tag: nothing")
            << 1999 << int(kNone) << "123" << "Unsupported Data Type" << false;
        QTest::newRow("list: nothing") << 1249 << int(kList) << "x" << "01/07/2002\r\n30/06/2003\r\n" << false;
        QTest::newRow("worksheet: nothing")
            << 751 + 20 << int(kWorksheetWithRows) << "x" << "Worksheet exists" << false;
    }
    void setStoresByType()
    {
        QFETCH(int, tag);
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, shownAfter);
        QFETCH(bool, changes);
        Fill(tag, Kind(kind));
        // The type before the Set, compared after a Set that should do nothing.
        const TDataType before = GetFieldType(tag);
        DataChanged = false;
        Enter(tag);
        window_->edtValue->setText(typed);
        window_->btnSetIt->click();
        QCOMPARE(DataChanged, changes);
        if (!changes)
            QCOMPARE(GetFieldType(tag), before);
        // A Get after the Set shows what the Set actually stored.
        window_->btnGetIt->click();
        QCOMPARE(window_->edtValue->text(), shownAfter);
    }

    // Set on a check box before any Get only reveals the box; after a Get it sets the field, and
    // the paired box follows.
    void checkBoxNeedsAGetFirst()
    {
        Fill(9, kUncheckedBox);
        Fill(10, kCheckedBox);
        DataChanged = false;
        Enter(9);
        window_->btnSetIt->click();
        QVERIFY(window_->chkCheckDataType->isVisible());
        QVERIFY(window_->edtValue->isHidden());
        QVERIFY(!FieldChecked(9));
        QVERIFY(FieldChecked(10));
        QVERIFY(!DataChanged);

        window_->btnGetIt->click();
        QVERIFY(!window_->chkCheckDataType->isChecked());
        // After the Get the box mirrors field 9; checking it and pressing Set checks 9 and
        // unchecks its pair, 10.
        window_->chkCheckDataType->setChecked(true);
        window_->btnSetIt->click();
        QVERIFY(FieldChecked(9));
        QVERIFY(!FieldChecked(10));
        QVERIFY(DataChanged);

        // Unchecking 9 does not check 10 again.
        window_->chkCheckDataType->setChecked(false);
        window_->btnSetIt->click();
        QVERIFY(!FieldChecked(9));
        QVERIFY(!FieldChecked(10));
    }

    // Type a tag and press Enter: Get it is the default button. Tab walks the controls in order,
    // space presses a button, Escape closes the window.
    void keyboardAlone()
    {
        Fill(1246, kCurrency);
        // Key clicks and the focus chain need an active window.
        QApplication::setActiveWindow(window_);
        QVERIFY(QTest::qWaitForWindowActive(window_));
        window_->edtTag->setFocus();
        QTest::keyClicks(window_->edtTag, QStringLiteral("1246"));
        // Return presses Get it, the default button, which reads the currency value.
        QTest::keyClick(window_->edtTag, Qt::Key_Return);
        QCOMPARE(window_->edtValue->text(), QStringLiteral("1234.5"));

        // The tab order after the tag field; one more Tab wraps back to the tag field.
        const QList<QWidget*> order{window_->edtValue, window_->btnGetIt, window_->btnSetIt, window_->chkRefresh,
                                    window_->btnClose};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window_->edtTag);

        // Replaces the value with 99 and tabs past Get it to Set it.
        window_->edtValue->setFocus();
        window_->edtValue->selectAll();
        QTest::keyClicks(window_->edtValue, QStringLiteral("99"));
        QTest::keyClick(window_->edtValue, Qt::Key_Tab);
        QTest::keyClick(window_->btnGetIt, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window_->btnSetIt);
        // Space presses the focused Set it button, which stores 99 in the currency field.
        QTest::keyClick(window_->btnSetIt, Qt::Key_Space);
        QCOMPARE(double(GetFieldVal(1246)), 99.0);

        // Escape hides the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window_->isVisible());
    }

    // The frame's "Tags" button is there in developer mode only, and only there does it make the
    // inspector, owned by the main window, once.
    void tagsButtonOnlyForDevelopers()
    {
        // The form gets this host to notify; it is cleared at the end so the global does not
        // outlive the recorder.
        HostRecorder host;
        ftbmodule::HostNotifyWindow = &host;
        TMainForm form;  // started without the developer keyword
        QVERIFY(!DeveloperMode);
        TFrameWnd* frame = form.Frame();
        QVERIFY(frame->btnTags->isHidden());
        // Calling the handler while the button is hidden makes no inspector.
        frame->BtnTagsClick();
        QVERIFY(!frame->TagInspector());

        DeveloperMode = true;  // as a start with the keyword sets it
        // The button was hidden when the form was built, so it is shown here by hand.
        frame->btnTags->show();
        QTest::mouseClick(frame->btnTags, Qt::LeftButton);
        auto* inspector = qobject_cast<TfrmGetTag*>(frame->TagInspector());
        QVERIFY(inspector);
        // The inspector's parent is the main form, which owns it.
        QCOMPARE(inspector->parentWidget(), &form);
        QVERIFY(inspector->isVisible());
        // Close only hides the inspector; the next click shows the same object again rather than
        // making a new one.
        inspector->btnClose->click();
        QVERIFY(!inspector->isVisible());
        QTest::mouseClick(frame->btnTags, Qt::LeftButton);
        QCOMPARE(frame->TagInspector(), inspector);
        QVERIFY(inspector->isVisible());
        ftbmodule::HostNotifyWindow = nullptr;
    }
};

FTB_TEST_SUITE(TagInspectorTest)
#include "test_tag_inspector.moc"
