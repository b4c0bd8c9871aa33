// The interview as the user feels it, against a plain Qt form on the same machine: the cold start
// (RunFTBModule on a large family's data file until the first screen is painted), a change to each
// screen of the interview in turn on that file, and a plain form with as many widgets of the same
// kinds created, shown, painted and deleted. Machines differ, ratios do not: every figure is also
// given as a ratio to the plain form, and every screen's median in a table.
//
//   bench_interview_walk [--walks N]   (default 11: the first warms up, ten count)
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "child_form.h"
#include "data_file.h"
#include "field_store.h"
#include "frame.h"
#include "ftb_exports.h"
#include "main_form.h"
#include "prompts.h"
#include "run_state.h"
#include "run_state_module.h"
#include "scenarios.h"
#include "screen_protocol.h"
#include "screen_table.h"

namespace {

const std::string kIdentity = "123 456 782";

// Answers every box with its default button, silently: the timings must not wait on anyone.
class DefaultPrompts final : public Prompts {
public:
    PromptAnswer Message(PromptIcon, PromptButtons, PromptAnswer answer, const std::string&,
                         const std::string&) override
    {
        return answer;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

// Each timing starts after a short rest. On a busy machine the process is otherwise switched out
// each time its share of the processor runs out, and as every walk does the same work that falls
// on the same screen in every walk and shows as that screen's median.
void Rest() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

void Settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

void WriteLargeFamilyFile(const std::string& path)
{
    CreateFieldStore();
    IdentityText = kIdentity;
    SetFieldStr(1, kIdentity);
    {
        fixture::Family family;
        fixture::LargeFamily(family);
    }
    SaveDataFile(path);
    FreeFieldStore();
    ResetRunState();
}

QByteArray Short(const std::string& s) { return QByteArray(1, char(s.size())) + QByteArray::fromStdString(s); }
const unsigned char* U(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

TFrameWnd* Frame() { return ftbmodule::MainForm ? ftbmodule::MainForm->Frame() : nullptr; }

// RunFTBModule until the first screen is painted, in milliseconds; the module is left running.
double ColdStart(QWidget* host, QObject* notify, const std::string& file)
{
    const QByteArray path = Short(file), id = Short(kIdentity), text = Short("");
    Rest();
    QElapsedTimer timer;
    timer.start();
    RunFTBModule(host, notify, U(path), U(id), U(text), 7803, 0, 0, kMainFormWidth, kMainFormHeight, 0, 0);
    Settle();
    const double ms = timer.nsecsElapsed() / 1e6;
    return Frame() && Frame()->CurrentScreen() ? ms : -1;
}

struct Change {
    int screen;
    double ms;
};

// A change to every screen of the table in order, each until the new screen is painted: storing
// the screen left, freeing it, creating, loading, showing and painting the next. The walk jumps
// past answers that a leave check would refuse: the screen left is stored and dropped as the
// frame's Close does, without its check, so leave checks are not part of it. The spouse and
// dependant screens work on the first spouse and the first dependant. Nothing when a change left
// no screen.
std::optional<std::vector<Change>> Walk()
{
    std::vector<Change> changes;
    for (const TScreenClass& entry : ProductionScreenTable()) {
        ScreenSection = entry.number / 100;
        ScreenItem = entry.number % 100;
        SetFieldStr(1279, "0");
        SetFieldStr(1280, "0");
        Rest();
        QElapsedTimer timer;
        timer.start();
        Frame()->StoreScreen();
        Frame()->CloseFrame();
        Frame()->ShowScreen();
        Settle();
        const double ms = timer.nsecsElapsed() / 1e6;
        // A page may pass straight on to another (the final check to its list of problems): the
        // change counts for the screen that ends up painted.
        if (!Frame()->CurrentScreen()) {
            std::fprintf(stderr, "bench_interview_walk: no screen shown for %d\n", entry.number);
            return std::nullopt;
        }
        changes.push_back({Frame()->CurrentSection() * 100 + Frame()->CurrentItem(), ms});
    }
    return changes;
}

// A plain form of about the bench screen's size: labels, edits, check boxes, radio buttons, combo
// boxes and a table, created, shown, painted and deleted.
double PlainForm(QWidget* host)
{
    Rest();
    QElapsedTimer timer;
    timer.start();
    auto* form = new QWidget(host);
    form->setGeometry(0, 36, 800, 539);
    for (int i = 0; i < 8; ++i) {
        (new QLabel(QStringLiteral("Field %1").arg(i), form))->setGeometry(10 + (i / 4) * 300, 55 + (i % 4) * 26, 130, 17);
        auto* edit = new QLineEdit(QStringLiteral("Answer %1").arg(i), form);
        edit->setGeometry(150 + (i / 4) * 300, 52 + (i % 4) * 26, 120, 21);
    }
    for (int i = 0; i < 6; ++i)
        (new QCheckBox(QStringLiteral("Choice %1").arg(i), form))->setGeometry(10 + (i % 3) * 150, 170 + (i / 3) * 22, 140, 17);
    for (int i = 0; i < 4; ++i)
        (new QRadioButton(QStringLiteral("Option %1").arg(i), form))->setGeometry(10 + i * 150, 220, 140, 17);
    for (int i = 0; i < 2; ++i) {
        auto* combo = new QComboBox(form);
        combo->addItems({"NSW", "VIC", "QLD", "SA", "WA", "TAS"});
        combo->setGeometry(10 + i * 160, 245, 150, 21);
    }
    auto* table = new QTableWidget(6, 4, form);
    table->setGeometry(10, 280, 610, 150);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            table->setItem(r, c, new QTableWidgetItem(QStringLiteral("Cell %1.%2").arg(r).arg(c)));
    form->show();
    Settle();
    delete form;
    Settle();
    return timer.nsecsElapsed() / 1e6;
}

double Percentile(std::vector<double> v, int percent)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t index = (v.size() * std::size_t(percent) + 99) / 100;
    return v[std::clamp<std::size_t>(index, 1, v.size()) - 1];
}

}  // namespace

int main(int argc, char** argv)
{
    int walks = 11;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--walks") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            walks = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bench_interview_walk [--walks N]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DefaultPrompts prompts;
    SetPrompts(&prompts);
    QTemporaryDir dir;
    const std::string file = QDir(dir.path()).filePath(QStringLiteral("LARGE.FTB")).toStdString();

    QWidget host;
    host.resize(kMainFormWidth, kMainFormHeight);
    host.show();
    QObject notify;
    for (int i = 0; i < 20; ++i)  // fonts, styles and caches warm up
        PlainForm(&host);

    std::vector<double> starts;
    std::vector<Change> changes;
    for (int w = 0; w < walks; ++w) {
        TInterviewScope interview;
        WriteLargeFamilyFile(file);
        const double start = ColdStart(&host, &notify, file);
        if (start < 0) {
            std::fprintf(stderr, "bench_interview_walk: the module showed no screen (failed screen %d)\n",
                         int(GetFailedScreenIndex()));
            return 1;
        }
        starts.push_back(start);
        const std::optional<std::vector<Change>> walk = Walk();
        if (!walk)
            return 1;
        if (w > 0)  // the first walk warms the screens' own caches
            changes.insert(changes.end(), walk->begin(), walk->end());
        FreeDLLResources();
        Settle();
    }

    std::vector<double> plain;
    for (int i = 0; i < 200; ++i)
        plain.push_back(PlainForm(&host));
    std::vector<double> times;
    for (const Change& c : changes)
        times.push_back(c.ms);
    // Every screen's median over the walks, in the order of the table.
    struct ScreenMedian {
        int screen;
        const char* className;
        double median;
        std::size_t count;
    };
    std::vector<ScreenMedian> screens;
    for (const TScreenClass& entry : ProductionScreenTable()) {
        std::vector<double> own;
        for (const Change& c : changes)
            if (c.screen == entry.number)
                own.push_back(c.ms);
        if (!own.empty())
            screens.push_back({entry.number, entry.className, Percentile(own, 50), own.size()});
    }
    const auto slowest = std::max_element(screens.begin(), screens.end(),
                                          [](const ScreenMedian& a, const ScreenMedian& b) { return a.median < b.median; });

    const double base = Percentile(plain, 50);
    const double basep95 = Percentile(plain, 95);
    const double median = Percentile(times, 50);
    const double p95 = Percentile(times, 95);
    const double start = Percentile(starts, 50);
    std::printf("plain form (create, show, paint, delete): median %.2f ms, p95 %.2f ms (%zu runs)\n", base,
                basep95, plain.size());
    std::printf("screen change: median %.2f ms = %.2f x plain, p95 %.2f ms = %.2f x plain (%zu changes)\n", median,
                median / base, p95, p95 / basep95, times.size());
    std::printf("\nscreen  class                 median ms  x plain  changes\n");
    for (const ScreenMedian& m : screens)
        std::printf("%-6d  %-20s  %9.2f  %7.2f  %7zu%s\n", m.screen, m.className, m.median, m.median / base, m.count,
                    m.median / base > 1.3 ? "  over 1.3" : "");
    std::printf("\n");
    if (slowest != screens.end())
        std::printf("slowest screen: %d, median %.2f ms = %.2f x plain\n", slowest->screen, slowest->median,
                    slowest->median / base);
    std::printf("cold start to the first screen: median %.2f ms = %.2f x plain = %.1f screen changes (%zu runs)\n",
                start, start / base, start / median, starts.size());
    const bool screensMet = slowest == screens.end() || slowest->median / base <= 1.3;
    std::printf("goals: every screen's median <= 1.3 x plain: %s; p95 of all changes <= 1.3 x plain: %s; "
                "cold start <= 5 changes: %s\n",
                screensMet ? "met" : "NOT met", p95 / basep95 <= 1.3 ? "met" : "NOT met",
                start / median <= 5 ? "met" : "NOT met");
    SetPrompts(nullptr);
    return 0;
}
