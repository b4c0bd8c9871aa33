#include "screen_answers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <map>
#include <memory>
#include <set>

#include "child_form.h"
#include "control_binding.h"
#include "engine_types.h"
#include "field_store.h"
#include "run_state.h"
#include "screen_factory.h"
#include "screen_protocol.h"
#include "screen_table.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"
#include "xgrid.h"

namespace {

// The sections of the interview by screen number, in the navigator's words.
struct Section {
    int first;
    int last;
    const char* heading;
};
constexpr Section kSections[] = {
    {7803, 7811, "Eligibility, residency and FAO periods"},
    {7813, 7815, "Your details"},
    {7817, 7821, "Spouse / former spouse(s)"},
    {7823, 7825, "Special circumstances"},
    {7827, 7836, "Dependant details"},
    {7838, 7841, "List of maintenance payers"},
    {7843, 7848, "Spousal maintenance"},
    {7850, 7857, "Dependant maintenance"},
};

const char* SectionOf(int number)
{
    for (const Section& s : kSections) {
        if (number >= s.first && number <= s.last) return s.heading;
    }
    return nullptr;
}

// Screens asked once for each spouse (and the spousal maintenance ones for the claimant too) or
// once for each dependant.
bool ForSpouses(int number) { return number == 7818 || (number >= 7844 && number <= 7847); }
bool ForClaimantToo(int number) { return number >= 7844 && number <= 7847; }
// 7836 asks after each child whether there is another, but its answer is the claimant's.
bool ForDependants(int number) { return (number >= 7827 && number <= 7835) || (number >= 7852 && number <= 7856); }

QString Question(const QWidget* control)
{
    if (auto* radio = qobject_cast<const QRadioButton*>(control)) {
        // A Yes/No pair's question is its group's name.
        if (auto* group = qobject_cast<const QGroupBox*>(radio->parentWidget())) {
            const QString name = group->accessibleName().isEmpty() ? group->title() : group->accessibleName();
            if (!name.isEmpty()) return name;
        }
    }
    QString name = control->accessibleName().simplified();
    // "Full time education: Yes" names the question and the answer.
    if (auto* radio = qobject_cast<const QRadioButton*>(control)) {
        const QString suffix = QStringLiteral(": ") + radio->text().remove(QLatin1Char('&'));
        if (name.endsWith(suffix)) name.chop(suffix.size());
    }
    return name;
}

// What the control shows once loaded; nothing when it shows no answer.
std::optional<QString> Shown(QWidget* control)
{
    if (auto* grid = qobject_cast<TXGrid*>(control)) {
        QStringList rows;
        for (int r = 1; r < grid->RowCount(); ++r) {
            QStringList cells;
            bool any = false;
            for (int c = 0; c < grid->ColCount(); ++c) {
                const QString cell = grid->Cells(c, r).trimmed();
                any = any || !cell.isEmpty();
                cells << cell;
            }
            if (any) rows << cells.join(QStringLiteral(" | "));
        }
        if (rows.isEmpty()) return std::nullopt;
        return rows.join(QLatin1Char('\n'));
    }
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        if (!radio->isChecked()) return std::nullopt;
        return radio->text().remove(QLatin1Char('&'));
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) return box->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        const QString text = edit->text().trimmed();
        if (text.isEmpty() || text == QStringLiteral("/  /")) return std::nullopt;
        return text;
    }
    return std::nullopt;  // labels show results, not answers
}

// Puts back the run-wide state the screens' constructors may move.
class KeepRunState {
public:
    KeepRunState()
        : section_(ScreenSection), item_(ScreenItem), spouse_(FieldRecord(kTagSpouseIndex)),
          dependant_(FieldRecord(kTagDependantIndex)), changed_(DataChanged)
    {
    }
    ~KeepRunState()
    {
        ScreenSection = section_;
        ScreenItem = item_;
        PutFieldRecord(kTagSpouseIndex, spouse_);
        PutFieldRecord(kTagDependantIndex, dependant_);
        EmptyWorksheetFields();
        MayLeave = true;
        DataChanged = changed_;
    }
    KeepRunState(const KeepRunState&) = delete;
    KeepRunState& operator=(const KeepRunState&) = delete;

private:
    int section_, item_;
    FieldValue spouse_, dependant_;
    bool changed_;
};

// A label's words as its last drawing pass placed them, a line break read as a blank.
QString LabelWords(TTextLbl* label)
{
    QImage canvas(label->size(), QImage::Format_RGB32);
    label->render(&canvas);
    return label->DrawnLines().join(QLatin1Char(' ')).simplified();
}

// The question a screen answered with the frame's Yes and No buttons asks: its first label, up to
// its question mark (what follows tells how to answer).
QString ButtonQuestion(TChildForm& screen)
{
    auto* label = screen.findChild<TTextLbl*>(QStringLiteral("TextLbl1"));
    if (!label) return QString();
    const QString words = LabelWords(label);
    const qsizetype mark = words.indexOf(QLatin1Char('?'));
    return mark < 0 ? words : words.left(mark + 1);
}

QString PersonName(int group, int index)
{
    LoadWorksheetQuiet(group, index + 1);
    return FromWin1252(GetFieldStr(710));
}

}  // namespace

std::vector<AnswerGroup> CollectScreenAnswers()
{
    KeepRunState keep;
    std::vector<AnswerGroup> groups;
    // An answer is given once: a question a later screen asks again is not repeated.
    std::set<QString> seen;  // person and question
    const int spouses = HighestWorksheetNumber(groups::kSpouses);
    const int dependants = HighestWorksheetNumber(groups::kDependants);

    std::vector<TScreenClass> screens(ProductionScreenTable().begin(), ProductionScreenTable().end());
    std::sort(screens.begin(), screens.end(), [](const TScreenClass& a, const TScreenClass& b) { return a.number < b.number; });

    // Within a section, the claimant's own answers first, then each person's from all the screens
    // about them.
    for (const Section& section : kSections) {
        std::vector<std::pair<int, int>> people{{0, -1}};  // (group, index): group 0 for the claimant
        for (int s = 0; s < spouses; ++s) people.emplace_back(groups::kSpouses, s);
        for (int d = 0; d < dependants; ++d) people.emplace_back(groups::kDependants, d);
        for (const auto& [group, index] : people) {
            QString heading = QString::fromLatin1(section.heading);
            EmptyWorksheetFields();
            if (group != 0) heading += QStringLiteral(": ") + PersonName(group, index);
            for (const TScreenClass& entry : screens) {
                if (entry.number < section.first || entry.number > section.last || !SectionOf(entry.number)) continue;
                const bool asks = group == groups::kSpouses     ? ForSpouses(entry.number)
                                  : group == groups::kDependants ? ForDependants(entry.number)
                                                             : !ForSpouses(entry.number) && !ForDependants(entry.number)
                                                                   ? true
                                                                   : ForClaimantToo(entry.number);
                if (!asks) continue;
                SetIndexField(kTagSpouseIndex, group == groups::kSpouses ? index : -1);
                SetIndexField(kTagDependantIndex, group == groups::kDependants ? index : -1);
                ScreenSection = entry.number / 100;
                ScreenItem = entry.number % 100;
                const std::unique_ptr<TChildForm> screen(entry.create());
                if (!screen) continue;
                // As the frame shows a screen: its fields loaded, then its own showing, which sets
                // the controls that stand for an answer (a Yes/No pair over a hidden field).
                const std::vector<QWidget*> bound = BoundControls(screen.get());
                for (QWidget* control : bound) LoadControl(control);
                screen->FormShow();
                MayLeave = true;

                const QString person = QString::number(group * 1000 + index) + QLatin1Char('/');
                const auto add = [&](const QString& question, const QString& shown) {
                    if (!seen.insert(person + question).second) return;
                    if (groups.empty() || groups.back().heading != heading) groups.push_back({heading, {}});
                    groups.back().answers.push_back({question, shown});
                };
                for (QWidget* control : screen->findChildren<QWidget*>()) {
                    const int tag = BoundTag(control);
                    auto* radio = qobject_cast<QRadioButton*>(control);
                    // Only what the screen shows: a hidden field holds an answer that a visible
                    // control stands for.
                    if ((tag == 0 && !radio) || !control->isVisibleTo(screen.get())) continue;
                    if (tag != 0 && FieldEmpty(tag)) continue;
                    const QString question = Question(control);
                    const std::optional<QString> shown = Shown(control);
                    if (question.isEmpty() || !shown) continue;
                    // A choice whose words are its own answer ("Full care") stands alone.
                    add(question, question == *shown ? QString() : *shown);
                }
                if (const std::optional<bool> yes = screen->ButtonAnswer()) {
                    const QString question = ButtonQuestion(*screen);
                    if (!question.isEmpty()) add(question, *yes ? QStringLiteral("Yes") : QStringLiteral("No"));
                }
            }
        }
    }
    return groups;
}
