// The module's help: topics by context number from its help file, the contents page, links
// between topics, and what a missing file or topic tells the user.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <memory>
#include <set>

#include "child_form.h"
#include "claim_account.h"
#include "field_store.h"
#include "help_file.h"
#include "help_viewer.h"
#include "qtest_suites.h"
#include "run_state.h"
#include "scenarios.h"
#include "screen_table.h"
#include "scripted_prompts.h"
#include "text_label.h"
#include "tqftb_38.h"
#include "win1252.h"

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

const char* const kSample = R"(<html><body>
<!-- <section id="NUMBER"> per topic -->
<section id="542"><h2>Family <b>Tax</b> Benefit</h2><p>Intro text.</p><p>See <a href="#528">travel</a>.</p></section>
<SECTION ID = "528" >
<h3>Travelling overseas</h3><p>Absences.</p>
</SECTION>
<section id="12x"><h2>Not a number</h2></section>
<section id="600"><p>No heading.</p></section>
</body></html>)";

// Every help context number that the module's screens use: each screen's own, a control's own, and
// the links in the screens' mark-up (<...;J504;...>).
std::set<int> ScreenHelpContexts()
{
    // Matches a context link such as J504 inside a screen's mark-up, which must have < or ; right
    // before it and ; or > right after it. For example, "<A;J504;B>" yields 504. The delimiters
    // are part of each match, so two links that share one separator are not both found.
    static const QRegularExpression link(QStringLiteral("[<;]J(\\d+)[;>]"));
    std::set<int> contexts;
    // The screens are created only between CreateFieldStore and FreeFieldStore, which this
    // function pairs around the whole loop.
    CreateFieldStore();
    for (const TScreenClass& entry : ProductionScreenTable()) {
        // Each entry's number is split into two globals before create() runs. For example, 1203
        // gives section 12 and item 3.
        ScreenSection = entry.number / 100;
        ScreenItem = entry.number % 100;
        // The unique_ptr deletes each screen at the end of its iteration, so only one screen
        // exists at a time.
        const std::unique_ptr<TChildForm> screen(entry.create());
        contexts.insert(screen->HelpContext());
        for (QObject* child : screen->findChildren<QObject*>()) {
            // A child without a HelpContext property gives an invalid QVariant and is skipped. A
            // value that is not a number becomes 0 through toInt.
            if (const QVariant own = child->property("HelpContext"); own.isValid())
                contexts.insert(own.toInt());
            if (auto* label = qobject_cast<TTextLbl*>(child)) {
                for (const QString& line : label->Text()) {
                    for (auto m = link.globalMatch(line); m.hasNext();)
                        contexts.insert(m.next().captured(1).toInt());
                }
            }
        }
    }
    FreeFieldStore();
    // Context 0 is removed, so screens and controls that report 0 do not require a topic in the
    // help file.
    contexts.erase(0);
    return contexts;
}

// Returns an empty list when the file cannot be opened. The callers then fail on their emptiness
// or size checks, not here.
std::vector<HelpTopic> HelpTopicsOf(const char* name)
{
    QFile file(QString::fromStdString(HelpFilePath(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseHelpFile(file.readAll().toStdString());
}

std::vector<HelpTopic> ModuleHelpTopics() { return HelpTopicsOf("FTB2003.HLP"); }

// Tags are removed without leaving a space, only &amp; is decoded, and runs of whitespace collapse
// to one space. For example, "<h2>Family <b>Tax</b> Benefit</h2>" becomes "Family Tax Benefit".
QString PlainText(const HelpTopic& topic)
{
    QString text = QString::fromStdString(topic.html);
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).simplified();
}

// A figure written with thousands separators, as a number.
qint64 FigureValue(QString text) { return text.remove(QLatin1Char(',')).toLongLong(); }

// Every number of the engine's code and of the screens' texts (their string literals, not their
// geometry), read from the sources with the comments taken out: whatever a topic quotes as a rule
// ($ amounts, ages, weeks, days, per cent) must be one of them, so that a stale or mistyped figure
// in the help stands out.
std::set<qint64> FiguresOfTheCode()
{
    static const QRegularExpression comment(QStringLiteral("//[^\n]*|/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Group 1 is the body of a raw string with the plain R"( ... )" delimiter. Group 2 is an
    // ordinary quoted string, whose escaped characters (\" included) are kept inside the match.
    static const QRegularExpression literal(QStringLiteral("R\"\\((.*?)\\)\"|\"((?:[^\"\\\\\\n]|\\\\.)*)\""),
                                            QRegularExpression::DotMatchesEverythingOption);
    // The comma-grouped alternative comes first, so "8,347" is read as one figure, 8347, rather
    // than as 8 and 347.
    static const QRegularExpression number(QStringLiteral("\\b\\d{1,3}(?:,\\d{3})+\\b|\\b\\d+\\b"));
    std::set<qint64> figures;
    const auto addNumbers = [&](const QString& text) {
        for (auto m = number.globalMatch(text); m.hasNext();)
            figures.insert(FigureValue(m.next().captured(0)));
    };
    // In calc every number counts. In screens only numbers inside string literals count, so
    // coordinates and sizes in the screen code never become known figures.
    for (const QString& folder : {QStringLiteral("calc"), QStringLiteral("screens")}) {
        QDirIterator it(QStringLiteral(FTB_SOURCE_ROOT "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // fromLatin1 maps each byte to one character, so a source file in any encoding is read
            // without failure. Comments are stripped before literals are looked for, so numbers in
            // commented-out code are not counted.
            const QString code = QString::fromLatin1(file.readAll()).remove(comment);
            if (folder == QLatin1String("calc")) {
                addNumbers(code);
                continue;
            }
            for (auto m = literal.globalMatch(code); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                // Only one of the two groups takes part in any match, and the other captures an
                // empty string. The space keeps the two from running together.
                addNumbers(match.captured(1) + QLatin1Char(' ') + match.captured(2));
            }
        }
    }
    return figures;
}

// The figures that a topic quotes as rules and that `known` lacks, as they stand in the text.
QStringList UnknownFigures(const HelpTopic& topic, const std::set<qint64>& known)
{
    // Five capture groups: a $ amount, a number before a unit word, an age word with an optional
    // second number of a range, and an N-year-old form. A date such as "1 July 2002" has no unit
    // or age word, so it is not taken as a figure.
    static const QRegularExpression figure(
        QStringLiteral("\\$(\\d[\\d,]*)|\\b(\\d[\\d,]*) ?(?:weeks?|days?|years?|per cent|%)"
                       "|\\b(?:aged?|ages|under|over|turns?|reached?) (\\d+)(?: (?:to|or|and) (\\d+))?"
                       "|\\b(\\d+)-year-olds?"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList unknown;
    const QString text = PlainText(topic);
    for (auto m = figure.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        // Every group of a match is checked. If both numbers of a range are unknown, as in "aged
        // 21 to 23", the same match text is listed twice.
        for (int group = 1; group <= match.lastCapturedIndex(); ++group) {
            const QString value = match.captured(group);
            // For example, "$7,662" captures "7,662", FigureValue turns it into 7662, and the
            // whole "$7,662" is reported if 7662 is not known.
            if (!value.isEmpty() && !known.count(FigureValue(value)))
                unknown << match.captured(0);
        }
    }
    return unknown;
}

// Why a topic is a stand-in rather than a real one: no heading, fewer than two paragraphs, too few
// words to explain a question, or a note that the text is still to come. Empty for a real topic.
QString StandInFault(const HelpTopic& topic)
{
    // The checks run in a fixed order, and only the first one that fails is reported.
    const QString html = QString::fromStdString(topic.html);
    if (topic.title.empty())
        return QStringLiteral("no heading");
    // Only the exact "<p>" is counted, in any letter case. A paragraph tag with attributes does
    // not count towards the two.
    if (html.count(QStringLiteral("<p>"), Qt::CaseInsensitive) < 2)
        return QStringLiteral("fewer than two paragraphs");
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // Tags are removed without inserting a space, so words on either side of a tag join into one
    // unless the text has whitespace there. The heading's words count too.
    if (text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size() < 90)
        return QStringLiteral("fewer than 90 words");
    if (text.contains(QStringLiteral("stand-in"), Qt::CaseInsensitive))
        return QStringLiteral("marked as a stand-in");
    return {};
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString sample_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // initTestCase runs before every other slot, so the later tests can rely on sample_ naming
        // a written copy of kSample.
        sample_ = dir_.filePath("SAMPLE.HLP");
        QFile file(sample_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile closes, and so flushes, when it leaves scope, before any other slot reads the
        // file.
        file.write(kSample);
    }

    void parsing()
    {
        const std::vector<HelpTopic> topics = ParseHelpFile(kSample);
        // There are four sections but three topics. The "12x" section is dropped, and the mark-up
        // comment naming <section id="NUMBER"> is not read as a topic. The upper-case SECTION with
        // spaces around = still counts.
        QCOMPARE(topics.size(), std::size_t(3));
        QCOMPARE(topics[0].context, 542);
        QCOMPARE(topics[0].title, std::string("Family Tax Benefit"));
        QCOMPARE(topics[1].context, 528);
        QCOMPARE(topics[1].title, std::string("Travelling overseas"));
        QCOMPARE(topics[2].title, std::string());
        QVERIFY(FindHelpTopic(topics, 528)->html.find("Absences.") != std::string::npos);
        // "12x" is not accepted as context 12, so a lookup of 12 finds nothing.
        QVERIFY(!FindHelpTopic(topics, 12));
        const std::string contents = HelpContentsHtml(topics, "SAMPLE.HLP");
        QVERIFY(contents.find("<a href=\"#542\">Family Tax Benefit</a>") != std::string::npos);
        // A topic without a heading is listed in the contents as "Topic" plus its number.
        QVERIFY(contents.find("<a href=\"#600\">Topic 600</a>") != std::string::npos);
    }

    // The help file beside the module holds a real topic for every help context of the screens,
    // of their help links and of the maintenance screens that follow them; every link of a topic
    // leads to another topic.
    void moduleHelpFileHasEveryContext()
    {
        const std::vector<HelpTopic> topics = ModuleHelpTopics();
        QVERIFY(!topics.empty());
        std::set<int> contexts = ScreenHelpContexts();
        // More than 20 contexts shows that the screen scan found screens at all. An empty scan
        // would otherwise let the loop below pass without checking anything.
        QVERIFY(contexts.size() > 20);
        // The maintenance screens' own contexts and the links in their texts.
        contexts.insert({573, 574, 575, 576, 577, 578, 579, 580, 581, 582, 583, 587, 591});
        for (int context : contexts)
            QVERIFY2(FindHelpTopic(topics, context), qPrintable(QStringLiteral("no topic for %1").arg(context)));
        const std::set<qint64> known = FiguresOfTheCode();
        // Requiring two figures the engine and screens use makes a source scan that found no files
        // fail here with a plain reason, instead of flagging every figure of every topic.
        QVERIFY(known.count(8347) && known.count(98));
        for (const HelpTopic& topic : topics) {
            const QString fault = StandInFault(topic);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("topic %1: %2").arg(topic.context).arg(fault)));
            const QStringList unknown = UnknownFigures(topic, known);
            QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("topic %1 quotes figures no screen or rule uses: %2")
                                                       .arg(topic.context)
                                                       .arg(unknown.join(QStringLiteral(", ")))));
        }
        std::set<int> seen;
        static const QRegularExpression anchor(QStringLiteral("href=\"#([^\"]*)\""));
        for (const HelpTopic& topic : topics) {
            // insert reports false for a context number already seen, so each topic number must
            // appear only once in the help file.
            QVERIFY2(seen.insert(topic.context).second, qPrintable(QString::number(topic.context)));
            const QString html = QString::fromStdString(topic.html);
            for (auto m = anchor.globalMatch(html); m.hasNext();) {
                const QString target = m.next().captured(1);
                // "#contents" is the one anchor allowed that is not a topic number. Any other
                // target must name an existing topic.
                QVERIFY2(target == QLatin1String("contents") || FindHelpTopic(topics, target.toInt()),
                         qPrintable(QStringLiteral("topic %1 links to %2").arg(topic.context).arg(target)));
            }
        }
        // The host's contents page and its Family Tax Benefit item.
        const std::vector<HelpTopic> host = HelpTopicsOf("VORN2003.HLP");
        // The host file must hold exactly topics 1 and 2. Its links have no exception for
        // "contents", so each must reach one of those two.
        QCOMPARE(host.size(), std::size_t(2));
        for (int context : {1, 2}) {
            const auto topic = FindHelpTopic(host, context);
            QVERIFY2(topic, qPrintable(QString::number(context)));
            const QString fault = StandInFault(*topic);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("host topic %1: %2").arg(context).arg(fault)));
            for (auto m = anchor.globalMatch(QString::fromStdString(topic->html)); m.hasNext();) {
                const QString target = m.next().captured(1);
                QVERIFY2(FindHelpTopic(host, target.toInt()),
                         qPrintable(QStringLiteral("host topic %1 links to %2").arg(context).arg(target)));
            }
        }
    }

    // The figure check: a figure that the code has passes, a stale or mistyped one is named, in
    // each way a topic writes figures; years and dates are not figures of a rule.
    void figuresAreChecked_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("unknown");
        // The second column lists the exact match texts expected back, in the order they occur in
        // the sentence.
        QTest::newRow("limit") << "an income below $8,347" << QStringList{};
        QTest::newRow("stale limit") << "an income below $7,662" << QStringList{"$7,662"};
        QTest::newRow("weeks") << "absent for 26 weeks or more" << QStringList{};
        QTest::newRow("weeks mistyped") << "absent for 47 weeks or more" << QStringList{"47 weeks"};
        QTest::newRow("ages") << "children aged 16 to 20, and those under 5" << QStringList{};
        QTest::newRow("age mistyped") << "children aged 16 to 23" << QStringList{"aged 16 to 23"};
        // "10 per cent" and "37%" are both caught by the unit alternative, which allows an
        // optional space before the unit. Only "37%" is expected to be reported.
        QTest::newRow("per cent") << "at least 10 per cent of the time, not 37%" << QStringList{"37%"};
        QTest::newRow("dates and years") << "from 1 July 2002 to 30 June 2003 (the 2002-03 year)" << QStringList{};
    }

    void figuresAreChecked()
    {
        QFETCH(QString, sentence);
        QFETCH(QStringList, unknown);
        const std::vector<HelpTopic> topics =
            ParseHelpFile(("<section id=\"700\"><h2>T</h2><p>" + sentence + "</p></section>").toStdString());
        QCOMPARE(topics.size(), std::size_t(1));
        QCOMPARE(UnknownFigures(topics[0], FiguresOfTheCode()), unknown);
    }

    // What makes a topic a stand-in: the check itself must catch the one-line topics it replaces.
    void standInTopicsAreCaught_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("real");
        const QString para = QStringLiteral("<p>%1</p>").arg(QStringLiteral("word ").repeated(45));
        // Each paragraph has 45 words. Two of them plus the one-word heading give 91 words, just
        // over the limit of 90, and exactly two <p> tags, so this topic passes.
        QTest::newRow("two paragraphs") << QStringLiteral("<h2>Title</h2>") + para + para << true;
        QTest::newRow("one line") << QStringLiteral("<h2>Spouses</h2><p>Who counts as your spouse.</p>") << false;
        QTest::newRow("no heading") << para + para << false;
        QTest::newRow("one long paragraph") << QStringLiteral("<h2>Title</h2>") + para + QStringLiteral("<ul><li>x</li></ul>") << false;
        QTest::newRow("marked") << QStringLiteral("<h2>Title</h2>") + para + QStringLiteral("<p>Stand-in until written. ") + para.mid(3) << false;
    }

    void standInTopicsAreCaught()
    {
        QFETCH(QString, section);
        QFETCH(bool, real);
        const std::vector<HelpTopic> topics =
            ParseHelpFile(("<section id=\"700\">" + section + "</section>").toStdString());
        QCOMPARE(topics.size(), std::size_t(1));
        QCOMPARE(StandInFault(topics[0]).isEmpty(), real);
    }

    // Five topics as the help viewer shows them, for reading by eye.
    void topicScreenshots()
    {
        const QString folder = qEnvironmentVariable("FTB_SCREENSHOT_DIR");
        // QSKIP returns from the slot, so nothing is written when no folder is given.
        if (folder.isEmpty())
            QSKIP("FTB_SCREENSHOT_DIR is not set");
        // Any prompt would mean a topic or the file was not found. The check at the end requires
        // that none appeared.
        ScriptedPrompts prompts;
        QDir().mkpath(folder);
        HelpViewerWindow window;
        window.resize(640, 720);
        for (int context : {542, 511, 539, 555, 585, 570, 577}) {
            QVERIFY(window.ShowTopic(HelpFilePath("FTB2003.HLP"), context));
            window.show();
            // Processing pending events lets the window lay out and paint the new topic before
            // grab() captures it.
            QCoreApplication::processEvents();
            QVERIFY(window.grab().save(QDir(folder).filePath(QStringLiteral("help_topic_%1.png").arg(context))));
        }
        QVERIFY(window.ShowContents(HelpFilePath("FTB2003.HLP")));
        QCoreApplication::processEvents();
        QVERIFY(window.grab().save(QDir(folder).filePath(QStringLiteral("help_contents.png"))));
        QVERIFY(prompts.Shown().empty());
    }

    void windowShowsTopicsAndFollowsLinks()
    {
        ScriptedPrompts prompts;
        HelpViewerWindow window;
        // Only the requested section is shown, not the whole file, so the text of topic 528 is
        // absent until its link is followed.
        QVERIFY(window.ShowTopic(sample_.toStdString(), 542));
        QCOMPARE(window.CurrentContext(), 542);
        QVERIFY(window.Browser()->toPlainText().contains("Intro text."));
        QVERIFY(!window.Browser()->toPlainText().contains("Absences."));
        // Emitting anchorClicked acts like a click on the link. "#528" moves the window to that
        // topic.
        emit window.Browser()->anchorClicked(QUrl("#528"));
        QCOMPARE(window.CurrentContext(), 528);
        QVERIFY(window.Browser()->toPlainText().contains("Absences."));
        emit window.Browser()->anchorClicked(QUrl("#contents"));
        // The contents page has context 0 and lists every topic by its title.
        QCOMPARE(window.CurrentContext(), 0);
        QVERIFY(window.Browser()->toPlainText().contains("Travelling overseas"));
        QVERIFY(prompts.Shown().empty());
    }

    void missingTopicOrFile()
    {
        ScriptedPrompts prompts;
        // Two OK answers are queued, one for each failure below, and each shown prompt is recorded
        // for the checks that follow.
        prompts.Expect(PromptAnswer::Ok).Expect(PromptAnswer::Ok);
        HelpViewerWindow window;
        QVERIFY(!window.ShowTopic(sample_.toStdString(), 999));
        QVERIFY(!window.ShowContents(dir_.filePath("NONE.HLP").toStdString()));
        QCOMPARE(prompts.Shown().size(), std::size_t(2));
        // The message names the file by its base name, not by its full temporary path.
        QCOMPARE(prompts.Shown()[0].text, std::string("The help file SAMPLE.HLP has no topic for context number 999."));
        QCOMPARE(prompts.Shown()[1].icon, PromptIcon::Error);
        QVERIFY(QString::fromStdString(prompts.Shown()[1].text).contains("NONE.HLP"));
    }

    // FormHelp opens the application's help file in the module's help window.
    void formHelpOpensTheWindow()
    {
        ScriptedPrompts prompts;
        // The application's help file is pointed at the sample and is set back to FTB2003.HLP at
        // the end, so later tests see the module's own file.
        SetApplicationHelpFile(sample_.toStdString());
        QVERIFY(FormHelp(kHelpContext, 528));
        HelpViewerWindow* window = ExistingHelpWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->objectName(), QString("HelpViewer"));
        QCOMPARE(window->CurrentContext(), 528);
        // kHelpFinder opens the contents page, which has context 0. The context argument is
        // ignored there.
        QVERIFY(FormHelp(kHelpFinder, 0));
        QCOMPARE(window->CurrentContext(), 0);
        QVERIFY(!FormHelp(7, 528));  // no such command
        // The window outlives FormHelp, so it must be destroyed here for the following tests to
        // start without one.
        DestroyHelpWindow();
        QVERIFY(!ExistingHelpWindow());
        SetApplicationHelpFile("FTB2003.HLP");
        QVERIFY(prompts.Shown().empty());
    }

    // While the interview runs, the completion page's account opens in the help window as a
    // page of its own; once it ends, nothing can open it.
    void theClaimAccountOpensInTheWindow()
    {
        ScriptedPrompts prompts;
        fixture::Family family;
        fixture::SeparatedFamily(family);
        InstallInterviewHelp();
        // SetClaimAccountViewer returns the viewer that was in place and installs the null one.
        // Here that reveals the viewer installed by InstallInterviewHelp, and after
        // RemoveInterviewHelp it returns null.
        const TPageViewer viewer = SetClaimAccountViewer(nullptr);
        QVERIFY(viewer);
        // The account's HTML passes through FromWin1252 before it reaches the viewer.
        viewer(QStringLiteral("How your claim is assessed"), FromWin1252(ClaimAccountHtml(BuildClaimAccount())));
        HelpViewerWindow* window = ExistingHelpWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Vorn Help - How your claim is assessed"));
        // A page shown this way is not a help topic, so the window reports context 0 and prefixes
        // its window title with "Vorn Help - ".
        QCOMPARE(window->CurrentContext(), 0);
        const QString text = window->Browser()->toPlainText();
        for (const char* line : {
                 "How your claim is assessed",
                 "from 01/04/2003 to 30/04/2003: Family Tax Benefit was paid to you through the Family Assistance Office.",
                 "Your partner was Jo. The agreed percentage was 60%.",
                 "Eve is counted from 01/07/2002 to 10/10/2002: aged 3 (under 13), in your care 100% of the time; died on 10/10/2002",
                 "Dan is not counted from 08/12/2002 to 31/12/2002: absent without your consent for more than 14 weeks (since 01/09/2002)",
                 "Ann is counted from 01/03/2003 to 31/03/2003: aged 5 (under 13), in your care 40% of the time",
             }) {
            QVERIFY2(text.contains(QString::fromUtf8(line)), line);
        }
        // No "<" in the plain text means the account's mark-up was rendered rather than shown as
        // raw text.
        QVERIFY(!text.contains(QStringLiteral("<")));
        const QString folder = qEnvironmentVariable("FTB_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            window->resize(820, 940);
            QCoreApplication::processEvents();
            QVERIFY(window->grab().save(QDir(folder).filePath(QStringLiteral("help_claim_account.png"))));
        }
        RemoveInterviewHelp();
        QVERIFY(!SetClaimAccountViewer(nullptr));
        DestroyHelpWindow();
        QVERIFY(prompts.Shown().empty());
    }

    // A help system that stands in for the window receives the page instead.
    void theClaimAccountGoesThroughTheHelpSystem()
    {
        struct PageRecorder final : HelpSystem {
            // Show fails and ShowPage records the page, so the test can tell which of the two the
            // claim-account viewer called.
            bool Show(const std::string&, int, int) override { return false; }
            bool ShowPage(const QString& title, const QString& html) override
            {
                pages.emplace_back(title, html);
                return true;
            }
            std::vector<std::pair<QString, QString>> pages;
        } recorder;
        // SetHelpSystem returns the system it replaces, which is put back at the end so later
        // tests use it again.
        HelpSystem* previous = SetHelpSystem(&recorder);
        InstallInterviewHelp();
        const TPageViewer viewer = SetClaimAccountViewer(nullptr);
        QVERIFY(viewer);
        viewer(QStringLiteral("Title"), QStringLiteral("<p>Body</p>"));
        QCOMPARE(recorder.pages.size(), std::size_t(1));
        QCOMPARE(recorder.pages[0].second, QStringLiteral("<p>Body</p>"));
        // The page went to the recorder, so no help window was created.
        QVERIFY(!ExistingHelpWindow());
        RemoveInterviewHelp();
        SetHelpSystem(previous);
    }
};

FTB_TEST_SUITE(HelpTest)
#include "test_main_form_help.moc"
