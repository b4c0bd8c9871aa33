// "Your year at a glance" on the large family: the year model alone, and the model with the
// picture drawn as the window shows it. Read against bench_screen_change: opening the picture
// should cost no more than one screen change of the plain form (nothing enforces it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "scenarios.h"
#include "year_model.h"
#include "year_picture.h"

namespace {

void LargeFamilyInStore()
{
    fixture::Family f;
    fixture::LargeFamily(f);
}

void BM_YearModel(benchmark::State& state)
{
    LargeFamilyInStore();
    std::size_t lanes = 0;
    for (auto _ : state) {
        const YearModel model = BuildYearModel();
        lanes = model.lanes.size();
        benchmark::DoNotOptimize(lanes);
    }
    state.counters["lanes"] = static_cast<double>(lanes);
}
BENCHMARK(BM_YearModel)->Unit(benchmark::kMillisecond);

// What a click on the link costs before the window shows: the model, the layout and one painting
// at the window's width.
void BM_YearModelAndPicture(benchmark::State& state)
{
    LargeFamilyInStore();
    for (auto _ : state) {
        YearPicture picture(BuildYearModel());
        picture.Layout(900);
        QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
        QPainter painter(&image);
        picture.Paint(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_YearModelAndPicture)->Unit(benchmark::kMillisecond);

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
    return 0;
}
