// A bad accepted-character list reaches the user once, and accepts nothing.
#include <QTest>

#include "qtest_suites.h"
#include "scripted_prompts.h"
#include "valid_chars_report.h"

// Runs ValidCharSet on a good list and a bad list, and counts the prompts each one shows.
class ValidCharsReportTest : public QObject {
    Q_OBJECT

private slots:
    void goodListIsSilent()
    {
        ScriptedPrompts prompts;
        // 0..9 gives ten digits and / adds one more, 11 in all.
        const CharSet set = ValidCharSet("0..9,/");
        QCOMPARE(set.count(), std::size_t(11));
        QVERIFY(prompts.Shown().empty());
    }

    void badListIsReported()
    {
        ScriptedPrompts prompts;
        // Queues the Ok answer for the one error box the bad list must raise. The stray "ab" makes
        // the whole list fail, which leaves the set empty.
        prompts.Expect(PromptAnswer::Ok);
        const CharSet set = ValidCharSet("0..9,ab");
        QVERIFY(set.none());
        QCOMPARE(prompts.Shown().size(), std::size_t(1));
        const RecordedPrompt& box = prompts.Shown()[0];
        QCOMPARE(box.icon, PromptIcon::Error);
        QCOMPARE(box.buttons, PromptButtons::Ok);
        QCOMPARE(box.caption, std::string("Error"));
        QCOMPARE(box.text, std::string("Bad ValidChars property 0..9,ab !"));
    }
};

FTB_TEST_SUITE(ValidCharsReportTest)
#include "test_valid_chars_report.moc"
