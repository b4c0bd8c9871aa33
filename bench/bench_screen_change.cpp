// A screen change as the user sees it: Next on a screen of about thirty bound controls (a table
// among them) to another such screen: the answer handler, the leave check, storing, freeing,
// creating, loading, showing and painting, on the offscreen platform. Each repetition times one
// change; the median and the 95th percentile are reported.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "child_form.h"
#include "field_store.h"
#include "frame.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_factory.h"
#include "screen_host.h"
#include "screen_protocol.h"
#include "xgrid.h"

namespace {

// A data-entry screen: mark-up labels, 12 entry fields, 8 check boxes, 4 radio buttons, 2 combo
// boxes, 3 bound labels and a table of periods; its handler alternates between two numbers.
class TBenchScreen : public TChildForm {
public:
    // Builds the bench screen from the current ScreenItem: the controls bind tags at fixed offsets
    // from one base (edits base+0..11, check boxes +12..19, radio buttons +20..23, combo boxes +24
    // and +25, bound labels +26..28, table +30), so the two screens differ only in their tags.
    TBenchScreen()
    {
        const int item = ScreenItem;
        SetCaption(QStringLiteral("Family Tax Benefit"));
        SetHelpContext(550);
        SetIconKind(kIconForm);
        build::TextLabel(this, "TextLbl1", QRect(10, 5, 610, 40),
                         {R"(<T1>Enter the details of <C12;T5;J557>this dependant<.;T1> for the income year.<.>)",
                          R"(<X10><s1>Dates are entered as <T1>dd/mm/yyyy<.>.)"});
        // Item 10 binds 1100..1130 and any other item binds 1140..1170. These are the two bases
        // that FillStore fills.
        const int base = item == 10 ? 1100 : 1140;
        for (int i = 0; i < 12; ++i) {
            TaxEditSettings s;
            // Every third edit (i = 0, 3, 6, 9) is a currency field. FillStore puts numbers into
            // exactly these and text into the rest.
            if (i % 3 == 0)
                s.NumericType = TNumericType::ntCurrency;
            // Six rows per column: i 0..5 fill the left column and i 6..11 the column 300 pixels
            // to the right.
            const int row = i % 6;
            const int col = i / 6;
            build::Label(this, QStringLiteral("Label%1").arg(i).toLatin1().constData(),
                         QRect(10 + col * 300, 55 + row * 26, 130, 17), QStringLiteral("Field %1").arg(i));
            build::TaxEdit(this, QStringLiteral("TaxEdit%1").arg(i).toLatin1().constData(),
                           QRect(150 + col * 300, 52 + row * 26, 120, 21), base + i, s);
        }
        for (int i = 0; i < 8; ++i)
            build::CheckBox(this, QStringLiteral("CheckBox%1").arg(i).toLatin1().constData(),
                            QRect(10 + (i % 4) * 150, 215 + (i / 4) * 22, 140, 17), QStringLiteral("Choice %1").arg(i),
                            base + 12 + i);
        for (int i = 0; i < 4; ++i)
            build::RadioButton(this, QStringLiteral("RadioButton%1").arg(i).toLatin1().constData(),
                               QRect(10 + i * 150, 262, 140, 17), QStringLiteral("Option %1").arg(i), base + 20 + i);
        build::ComboBox(this, "ComboBox1", QRect(10, 285, 150, 21), {"NSW", "VIC", "QLD", "SA", "WA", "TAS"}, base + 24);
        build::ComboBox(this, "ComboBox2", QRect(170, 285, 150, 21), {"Single", "Twins", "Triplets"}, base + 25);
        for (int i = 0; i < 3; ++i)
            build::Label(this, QStringLiteral("LabelTotal%1").arg(i).toLatin1().constData(),
                         QRect(340 + i * 90, 288, 85, 17), QString(), base + 26 + i);
        TXGrid* grid = build::Table(this, "XGrid1", QRect(10, 315, 610, 150), base + 30,
                                    {"Recipient|0|0|30|0|F|F|0||||||0|F|", "Start\rdate|2|2|10||F|F||-1|0|",
                                     "End\rdate|2|2|10||F|F||-1|0|", "Amount|1|1|9|0|F|F|0|F|0|999999||-1|0|F|"},
                                    8);
        grid->SetTitleLines(2);
        for (int c = 0; c < 4; ++c)
            grid->SetColWidths(c, c == 0 ? 250 : 110);
        SetStoredWhenLeft(true);
    }

    // Flips ScreenItem between 10 and 11 and returns Go, so each Next lands on the other entry of
    // kScreens: 7810 goes to 7811, and 7811 back to 7810.
    TAnswer Answer(QObject*) override
    {
        ScreenItem = ScreenItem == 10 ? 11 : 10;
        return TAnswer::Go;
    }
    // The leave check runs on every forward change but never refuses, because FillStore leaves tag
    // 1999 empty. Backtracking skips it.
    bool CanLeave() override
    {
        if (Host() && Host()->Backtracking())
            return true;
        return !FieldFilled(1999);  // a check that passes
    }
};

// Numbers are section * 100 + item, so with ScreenSection 78 these match items 10 and 11.
const std::array<TScreenClass, 2> kScreens{{
    {7810, "TBenchScreen", &NewScreen<TBenchScreen>},
    {7811, "TBenchScreen", &NewScreen<TBenchScreen>},
}};

// Fills both bases the way the screen reads them, so every control of either screen loads a value.
void FillStore()
{
    CreateFieldStore();
    for (int base : {1100, 1140}) {
        for (int i = 0; i < 12; ++i) {
            if (i % 3 == 0)
                SetFieldVal(base + i, 1250 * (i + 1));
            else
                SetFieldStr(base + i, "Answer " + std::to_string(i));
        }
        // Checks boxes i = 0, 2, 4, 6 (tags base+12, 14, 16, 18), plus the second radio button at
        // base+21.
        for (int i = 0; i < 8; i += 2)
            SetFieldChecked(base + 12 + i);
        SetFieldChecked(base + 21);
        SetFieldStr(base + 24, "QLD");
        SetFieldStr(base + 25, "Twins");
        for (int i = 0; i < 3; ++i) {
            SetFieldType(base + 26 + i, dtCurrencyCnt);
            SetFieldVal(base + 26 + i, 1234.56L * (i + 1));
        }
        // Six table rows of four cells, flattened row by row into 24 entries.
        FieldList cells;
        for (int r = 0; r < 6; ++r) {
            cells.push_back("Payer number " + std::to_string(r + 1));
            cells.push_back("01/07/2002");
            cells.push_back("30/06/2003");
            cells.push_back(std::to_string(1000 * (r + 1)));
        }
        SetFieldLst(base + 30, cells);
    }
}

struct Session {
    // Members are destroyed in reverse order, so the frame, owned through main as its Qt parent,
    // is gone before the interview scope ends.
    TInterviewScope interview;  // made first, gone last: the frame goes before it
    std::unique_ptr<QWidget> main;
    TFrameWnd* frame = nullptr;

    // The store must be filled before the first ShowScreen loads screen 7810. The ten warm-up
    // changes leave ScreenItem at 10 again.
    Session()
    {
        FillStore();
        main = std::make_unique<QWidget>();
        main->resize(800, 575);
        frame = new TFrameWnd(main.get(), kScreens);
        frame->setGeometry(0, 36, 800, 539);
        main->show();
        QCoreApplication::processEvents();
        ScreenSection = 78;
        ScreenItem = 10;
        frame->ShowScreen();
        for (int i = 0; i < 10; ++i)  // fonts, styles and caches warm up
            Change();
    }

    // One timed change: the Next click, then one pass of the event loop for the new screen's
    // paint.
    void Change()
    {
        frame->BtnNextClick();
        QCoreApplication::processEvents();  // the paint of the new screen
        // Once the history passes 1000 entries, all but the last two are dropped, so its size
        // stays bounded across warm-up and repetitions.
        if (ScreenHistory.size() > 1000)
            ScreenHistory.erase(ScreenHistory.begin(), ScreenHistory.end() - 2);
    }
};

// Made on first use, gone before the application object.
std::unique_ptr<Session> g_session;

// Created on the first benchmark run, which main starts only after the QApplication exists.
Session& TheSession()
{
    if (!g_session)
        g_session = std::make_unique<Session>();
    return *g_session;
}

void BM_ScreenChange(benchmark::State& state)
{
    Session& s = TheSession();
    for (auto _ : state)
        s.Change();
    if (!s.frame->CurrentScreen())
        state.SkipWithError("the interview left the benchmark's screens");
}

// Nearest-rank 95th percentile. For 300 timings the index is (28500 + 99) / 100 = 285, which gives
// sorted[284].
double Percentile95(const std::vector<double>& v)
{
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t index = (sorted.size() * 95 + 99) / 100;
    return sorted[std::min(sorted.size(), std::max<std::size_t>(index, 1)) - 1];
}

// One iteration per repetition makes each repetition a single change, so the 300 samples feed the
// median and p95 directly.
BENCHMARK(BM_ScreenChange)
    ->Iterations(1)
    ->Repetitions(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("p95", Percentile95)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroys the session while app is still alive. The QApplication only goes out of scope at
    // the return.
    g_session.reset();
    return 0;
}
