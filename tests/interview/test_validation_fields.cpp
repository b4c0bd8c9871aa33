// The field checks of the leave checks (only the first failure is reported) and the content tests
// of grids and screens.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include "child_form.h"
#include "control_binding.h"
#include "field_store.h"
#include "qtest_suites.h"
#include "scripted_prompts.h"
#include "screen_protocol.h"
#include "tax_edit.h"
#include "validation.h"
#include "xgrid.h"

namespace {

// Collects the text of every recorded prompt in the order shown. A prompt that is not an Error box
// with a lone Ok button is still kept, but with "not an error box: " in front, so comparing
// against a plain list of messages fails on the wrong kind of box instead of passing quietly.
std::vector<std::string> ErrorTexts(const ScriptedPrompts& prompts)
{
    std::vector<std::string> texts;
    for (const RecordedPrompt& p : prompts.Shown()) {
        if (p.icon == PromptIcon::Error && p.buttons == PromptButtons::Ok)
            texts.push_back(p.text);
        else
            texts.push_back("not an error box: " + p.text);
    }
    return texts;
}

}  // namespace

// Each slot runs between init and cleanup. These rebuild a shown window with two TTaxEdits, a
// radio pair and a check pair, and reset the global MayLeave flag that the Require checks lower
// when they fail.
class ValidationFieldsTest : public QObject {
    Q_OBJECT

private:
    QWidget* window_ = nullptr;
    TTaxEdit* date_ = nullptr;
    TTaxEdit* amount_ = nullptr;
    QRadioButton* yes_ = nullptr;
    QRadioButton* no_ = nullptr;
    QCheckBox* male_ = nullptr;
    QCheckBox* female_ = nullptr;

private slots:
    // MayLeave is set to true here because the checks only ever lower it. The window is shown and
    // made active so that the focus comparisons against QApplication::focusWidget have a focused
    // window to look at.
    void init()
    {
        CreateFieldStore();
        MayLeave = true;
        window_ = new QWidget;
        date_ = new TTaxEdit(window_);
        amount_ = new TTaxEdit(window_);
        amount_->move(0, 30);
        // Each pair in its own group box, as on the screens.
        auto* radios = new QWidget(window_);
        radios->move(0, 60);
        yes_ = new QRadioButton("Yes", radios);
        no_ = new QRadioButton("No", radios);
        no_->move(60, 0);
        auto* checks = new QWidget(window_);
        checks->move(0, 90);
        male_ = new QCheckBox("Male", checks);
        female_ = new QCheckBox("Female", checks);
        female_->move(60, 0);
        window_->show();
        QApplication::setActiveWindow(window_);
        // A QVERIFY in init stops the test before its body runs if the window never becomes
        // active.
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }
    // Deleting window_ also deletes every widget built in init, since all of them are its
    // children. Resetting MayLeave keeps a refusal in one test from reaching the next.
    void cleanup()
    {
        delete window_;
        MayLeave = true;
    }

    // By these rows, blanks and the bare date mask count as empty, while "0" and a mask with any
    // digit typed into it count as filled.
    void requireEditEmptiness_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("empty");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("blanks") << "   " << true;
        QTest::newRow("the empty date mask") << "  /  /    " << true;
        QTest::newRow("a date") << "01/07/2002" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("a half-typed date") << "01/  /    " << false;
    }
    // Focus starts on amount_, so the last comparison shows that RequireEdit moves focus to date_
    // only when it fails. One Ok answer is scripted only for the rows that should raise a box.
    void requireEditEmptiness()
    {
        QFETCH(QString, text);
        QFETCH(bool, empty);
        ScriptedPrompts prompts;
        if (empty)
            prompts.Expect(PromptAnswer::Ok);
        amount_->setFocus();
        date_->setText(text);
        // The last argument asks for the error box to be shown.
        RequireEdit(date_, "Please enter the date.", true);
        QCOMPARE(MayLeave, !empty);
        QCOMPARE(ErrorTexts(prompts),
                 empty ? std::vector<std::string>{"Please enter the date."} : std::vector<std::string>{});
        QCOMPARE(QApplication::focusWidget() == date_, empty);
    }

    // With show set to false, the freshly built empty date_ still fails and clears MayLeave. No
    // box appears and focus stays on amount_.
    void requireEditWithoutShowIsQuiet()
    {
        ScriptedPrompts prompts;
        amount_->setFocus();
        RequireEdit(date_, "Please enter the date.", false);
        QVERIFY(!MayLeave);
        QVERIFY(prompts.Shown().empty());
        QCOMPARE(QApplication::focusWidget(), amount_);
    }

    // A leave check runs its rules in order; only the first failure is shown and has the focus.
    void firstFailureWins()
    {
        // Only one Ok is scripted, because only one box is expected. All four checks fail on the
        // fresh widgets, yet only the amount message appears and focus lands on amount_.
        ScriptedPrompts prompts;
        prompts.Expect(PromptAnswer::Ok);
        RequireEdit(amount_, "Please enter an amount.", true);
        RequireEdit(date_, "Please enter the date.", true);
        RequireOneOfTwoRadios(yes_, no_, "Please answer Yes or No.", true);
        RequireOneOfTwoChecks(male_, female_, "Please enter the sex.", true);
        QVERIFY(!MayLeave);
        QCOMPARE(ErrorTexts(prompts), std::vector<std::string>{"Please enter an amount."});
        QCOMPARE(QApplication::focusWidget(), amount_);

        // Once refused, even a passing pair does not lift the refusal.
        yes_->setChecked(true);
        // yes_ is checked, so this pair passes, but MayLeave stays false. The checks never raise
        // it again; only init and cleanup set it back to true.
        RequireOneOfTwoRadios(yes_, no_, "Please answer Yes or No.", true);
        QVERIFY(!MayLeave);
    }

    // The same three states drive both the radio pair and the check pair.
    void oneOfTwo_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::newRow("neither") << false << false;
        QTest::newRow("the first") << true << false;
        QTest::newRow("the second") << false << true;
    }
    // Each row runs on the radios and then on the checks. MayLeave and the ScriptedPrompts are
    // renewed on each pass so that a failure or a box from the radio pass is not counted against
    // the check pass.
    void oneOfTwo()
    {
        QFETCH(bool, first);
        QFETCH(bool, second);
        const bool answered = first || second;
        for (const bool radios : {true, false}) {
            MayLeave = true;
            ScriptedPrompts prompts;
            if (!answered)
                prompts.Expect(PromptAnswer::Ok);
            if (radios) {
                yes_->setChecked(first);
                no_->setChecked(second);
                if (!first && !second) {
                    // An exclusive pair cannot be unchecked by setChecked(false) once one was checked.
                    yes_->setAutoExclusive(false);
                    no_->setAutoExclusive(false);
                    // With exclusivity off, both radios can be unchecked. The next test gets new
                    // widgets from init, so this setting does not carry over.
                    yes_->setChecked(false);
                    no_->setChecked(false);
                }
                RequireOneOfTwoRadios(yes_, no_, "Please answer Yes or No.", true);
            } else {
                male_->setChecked(first);
                female_->setChecked(second);
                RequireOneOfTwoChecks(male_, female_, "Please enter the sex.", true);
            }
            QCOMPARE(MayLeave, answered);
            // An unanswered pair must raise exactly one box, and an answered pair none.
            QCOMPARE(prompts.Shown().size(), std::size_t(answered ? 0 : 1));
            if (!answered)
                QCOMPARE(prompts.Shown()[0].text,
                         std::string(radios ? "Please answer Yes or No." : "Please enter the sex."));
        }
    }

    // GridIsEmpty and GridHasData are not opposites. Cells holding only spaces or a tab make the
    // grid both empty and holding data, while an untouched grid is empty and holds no data.
    void gridContent_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("isEmpty");
        QTest::addColumn<bool>("hasData");
        QTest::newRow("untouched") << QStringList{} << true << false;
        QTest::newRow("a blank cell") << QStringList{"", " ", ""} << true << true;
        QTest::newRow("blanks across a row") << QStringList{" ", "  ", "\t"} << true << true;
        QTest::newRow("text in the last row") << QStringList{"", "", "", "", "", "", "", "", "x"} << false << true;
    }
    // Each QStringList is copied into the std::string list that LoadFromList takes. The grid
    // always has the three columns set below.
    void gridContent()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, isEmpty);
        QFETCH(bool, hasData);
        TXGrid grid;
        grid.SetColCount(3);
        grid.SetDisplay({"A|0|0|30|0|F|F||", "B|0|0|30|0|F|F||", "C|0|0|30|0|F|F||"});
        std::vector<std::string> list;
        for (const QString& c : cells)
            list.push_back(c.toStdString());
        grid.LoadFromList(list);
        QCOMPARE(GridIsEmpty(&grid), isEmpty);
        QCOMPARE(GridHasData(&grid), hasData);
    }

    // ScreenHasData counts only controls bound with a nonzero tag. Text in an edit with tag 0, or
    // with tag 2000 (outside the store), does not count. An edit nested in a plain child widget is
    // still found. As with RequireEdit, masks and blanks do not count but "0" does, and " () "
    // does not count either.
    void screenHasData_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("hasData");
        QTest::newRow("nothing") << "" << "" << 0 << false;
        QTest::newRow("edit: the empty date mask") << "edit" << "  /  /    " << 700 << false;
        QTest::newRow("edit: empty brackets") << "edit" << " () " << 700 << false;
        QTest::newRow("edit: blanks") << "edit" << "   " << 700 << false;
        QTest::newRow("edit: zero") << "edit" << "0" << 700 << true;
        QTest::newRow("edit: not bound") << "edit" << "x" << 0 << false;
        QTest::newRow("edit: tag outside the store") << "edit" << "x" << 2000 << false;
        QTest::newRow("edit: in a group box") << "nested edit" << "x" << 700 << true;
        QTest::newRow("combo: a choice") << "combo" << "NSW" << 700 << true;
        QTest::newRow("combo: none") << "combo" << "" << 700 << false;
        QTest::newRow("radio: checked") << "radio" << "1" << 700 << true;
        QTest::newRow("radio: unchecked") << "radio" << "" << 700 << false;
        QTest::newRow("check: checked") << "check" << "1" << 700 << true;
        QTest::newRow("check: checked, not bound") << "check" << "1" << 0 << false;
        QTest::newRow("grid: blank cells") << "grid" << "  " << 700 << false;
        QTest::newRow("grid: a cell") << "grid" << "x" << 700 << true;
    }
    // Each row builds one kind of control on a fresh TChildForm. For "nothing", bound stays null,
    // so no tag is set and only the unbound edit is present.
    void screenHasData()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(int, tag);
        QFETCH(bool, hasData);
        TChildForm screen;
        // An unbound control holding something never counts.
        auto* other = new TTaxEdit(&screen);
        other->setText("unbound");
        QWidget* bound = nullptr;
        if (control == "edit" || control == "nested edit") {
            // The parent is either the form itself or a new plain QWidget inside it; the second
            // case is the "nested edit" row.
            auto* edit = new TTaxEdit(control == "edit" ? static_cast<QWidget*>(&screen) : new QWidget(&screen));
            edit->setText(value);
            bound = edit;
        } else if (control == "combo") {
            auto* combo = new QComboBox(&screen);
            // The empty first item lets setCurrentText("") pick a blank choice for the "none" row.
            combo->addItems({"", "NSW"});
            combo->setCurrentText(value);
            bound = combo;
        } else if (control == "radio") {
            auto* radio = new QRadioButton(&screen);
            radio->setChecked(!value.isEmpty());
            bound = radio;
        } else if (control == "check") {
            auto* check = new QCheckBox(&screen);
            check->setChecked(!value.isEmpty());
            bound = check;
        } else if (control == "grid") {
            auto* grid = new TXGrid(&screen);
            grid->SetColCount(2);
            // With two columns, the four strings fill two rows, and the value lands in the second
            // row's second cell.
            grid->LoadFromList({"", "", "", value.toStdString()});
            bound = grid;
        }
        // Binding happens only for a nonzero tag, which gives the "not bound" rows their meaning.
        if (bound && tag)
            SetControlTag(bound, tag);
        ScriptedPrompts prompts;
        QCOMPARE(ScreenHasData(&screen), hasData);
    }

    // window_ is a plain QWidget, not a TChildForm. ScreenHasData shows one Error box with Ok and
    // returns false.
    void screenHasDataRefusesWhatIsNoScreen()
    {
        ScriptedPrompts prompts;
        prompts.Expect(PromptAnswer::Ok);
        QVERIFY(!ScreenHasData(window_));
        QCOMPARE(ErrorTexts(prompts), std::vector<std::string>{"Object not a form function screen has data"});
    }
};

FTB_TEST_SUITE(ValidationFieldsTest)
#include "test_validation_fields.moc"
