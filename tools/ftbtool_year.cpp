/*
 * Runs the "year" and "summary" commands over a data file. RunPictureCommand accepts only those
 * two command words. TakeOptions removes the output option (--png or --pdf) and, for year only,
 * --width, and passes every other argument to ParseCalcCommandOptions. With Qt, each command
 * starts an offscreen application and draws inside the callback it passes to RunOnDataFile. That
 * callback returns 0, or kExitUnwritable when the file cannot be written. Without Qt, both
 * commands parse their arguments and then refuse with kExitUsage.
 */
#include "ftbtool_year.h"

#include <charconv>
#include <cstdio>

#include "calc_commands.h"

#ifdef FTB_WITH_QT
#include <QApplication>
#include <QImage>

#include <memory>

#include "summary_pdf.h"
#include "win1252.h"
#include "year_model.h"
#include "year_picture.h"
#endif

namespace {

// Printed after "usage:" whenever either parsing step fails, whichever command was given.
constexpr const char* kPictureUsage =
    "  year FILE --identity TEXT --png OUT.png [--width N]   your year at a glance as a picture\n"
    "  summary FILE --identity TEXT --pdf OUT.pdf           the picture, the account and every answer as a PDF\n";

// A picture is drawn at 1100 pixels wide unless --width gives another value; values outside 400 to
// 8000 are refused.
constexpr int kDefaultWidth = 1100;
constexpr int kMinWidth = 400;
constexpr int kMaxWidth = 8000;

// Holds the result of TakeOptions: the output path, the width, and every argument it did not take,
// in their original order.
struct PictureOptions {
    std::string output;  // --png or --pdf
    int width = kDefaultWidth;
    std::vector<std::string> rest;  // for the engine commands' parser
};

// Takes the command's own options out of `args`; the rest is read as the engine commands read it.
std::optional<PictureOptions> TakeOptions(const std::vector<std::string>& args, const std::string& outputOption,
                                          bool takesWidth, std::ostream& err)
{
    PictureOptions options;
    bool haveOutput = false;
    bool haveWidth = false;
    std::string widthText;
    // Starts at 1 because args[0] is the command word, which is used only in the error message
    // below.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto eq = arg.find('=');
        // Only a "--" argument with '=' is split, so "--png=out.png" gives the name "--png" with
        // the value "out.png". Any other argument, such as FILE, is its own name.
        const std::string name = arg.starts_with("--") && eq != std::string::npos ? arg.substr(0, eq) : arg;
        // Anything that is not one of this command's options, including --identity and its value,
        // goes to `rest` for the engine parser. A year command's --width is kept here; for
        // summary, --width stays in `rest`.
        if (name != outputOption && !(takesWidth && name == "--width")) {
            options.rest.push_back(arg);
            continue;
        }
        std::string value;
        // The check `name != arg` is true only when the name was cut at '='. In the "--png
        // out.png" form, the value is the next argument, whatever it looks like.
        if (eq != std::string::npos && name != arg) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            err << "ftbtool: " << name << " needs a value\n";
            return std::nullopt;
        }
        // A repeated option overwrites the earlier value, so the last one counts.
        if (name == "--width") {
            haveWidth = true;
            widthText = value;
        } else {
            haveOutput = true;
            options.output = value;
        }
    }
    if (haveWidth) {
        // The whole text must be digits. "1200px" fails because `end` stops short, and "-5" parses
        // but is below the minimum.
        const auto [end, ec] = std::from_chars(widthText.data(), widthText.data() + widthText.size(), options.width);
        if (ec != std::errc() || end != widthText.data() + widthText.size() || options.width < kMinWidth ||
            options.width > kMaxWidth) {
            err << "ftbtool: --width needs a whole number of pixels from " << kMinWidth << " to " << kMaxWidth << '\n';
            return std::nullopt;
        }
    }
    // "--png=" sets haveOutput with an empty path, so it is refused here as if the option were
    // absent.
    if (!haveOutput || options.output.empty()) {
        err << "ftbtool: " << args[0] << " needs " << outputOption << " FILE\n";
        return std::nullopt;
    }
    return options;
}

#ifdef FTB_WITH_QT

// The pictures are drawn without a display.
class OffscreenApplication {
public:
    // If an application already exists, it is reused and app_ stays empty, so destruction removes
    // only an application made here.
    OffscreenApplication()
    {
        if (QCoreApplication::instance()) return;
        // Set before the QApplication is constructed, because the platform plugin is chosen at
        // construction.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's notes about the environment (no runtime folder, no display) are not the tool's to
        // say; only its errors reach standard error.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            // Only critical and fatal messages are printed; warnings, info and debug messages are
            // dropped.
            if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "ftbtool: %s\n", qPrintable(message));
        });
        // These are static because QApplication keeps references to argc and argv for as long as
        // it lives.
        static int argc = 1;
        static char name[] = "ftbtool";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }

private:
    std::unique_ptr<QApplication> app_;
};

// The application is made first so that it outlives the drawing done in the callback.
int YearCommand(const CalcCommandOptions& options, const PictureOptions& picture, std::ostream& err)
{
    OffscreenApplication app;
    return RunOnDataFile("year", options, err, [&] {
        YearPicture year(BuildYearModel());
        const QImage image = year.Render(picture.width);
        if (!image.save(QString::fromStdString(picture.output), "PNG")) {
            err << "ftbtool: cannot write the picture to " << picture.output << '\n';
            return kExitUnwritable;
        }
        return 0;
    });
}

int SummaryCommand(const CalcCommandOptions& options, const PictureOptions& picture, std::ostream& err)
{
    OffscreenApplication app;
    return RunOnDataFile("summary", options, err, [&] {
        // Takes no --width, so picture.width keeps its default and is not used. The identity text
        // is converted with FromWin1252 before it reaches the PDF.
        if (!WriteSummaryPdf(QString::fromStdString(picture.output), FromWin1252(options.identity))) {
            err << "ftbtool: cannot write the summary to " << picture.output << '\n';
            return kExitUnwritable;
        }
        return 0;
    });
}

#endif

}  // namespace

// Returns nothing for other command words, so the dispatcher can try other handlers.
std::optional<int> RunPictureCommand(const std::vector<std::string>& args, std::ostream& err)
{
    if (args.empty() || (args[0] != "year" && args[0] != "summary")) return std::nullopt;
    const bool year = args[0] == "year";
    const auto picture = TakeOptions(args, year ? "--png" : "--pdf", year, err);
    // The engine parser runs only if TakeOptions succeeded, so each failure prints one error and
    // then the usage.
    const auto options = picture ? ParseCalcCommandOptions(picture->rest, err) : std::nullopt;
    if (!options) {
        err << "usage:\n" << kPictureUsage;
        return kExitUsage;
    }
#ifdef FTB_WITH_QT
    return year ? YearCommand(*options, *picture, err) : SummaryCommand(*options, *picture, err);
#else
    // Reached only after the arguments parse, so a bad command line gets its usage message even
    // without Qt.
    err << "ftbtool: " << args[0] << " draws with Qt, and this ftbtool was built without it (FTB_WITH_QT=OFF)\n";
    return kExitUsage;
#endif
}
