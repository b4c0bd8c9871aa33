// Every screen of the production table shown in the real frame on a sample family's answers: each
// control that Tab can reach has an accessible name, and Tab visits the controls in the order they
// are read (top to bottom, left to right within a line).
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <vector>

#include "scenarios.h"
#include "qtest_suites.h"
#include "screen_fixture.h"
#include "screen_table.h"
#include "xgrid.h"

namespace {

// Controls whose tops differ by less than this stand on one line.
constexpr int kLineTolerance = 8;

QRect Place(QWidget* root, QWidget* w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); }

// The controls inside `root` that Tab can reach, in the order Tab reaches them.
std::vector<QWidget*> TabChain(QWidget* root)
{
    std::vector<QWidget*> chain;
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        const bool reachable = root->isAncestorOf(w) && w->isVisibleTo(root) && w->isEnabled() &&
                               (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
                               root->rect().intersects(Place(root, w));
        if (reachable && std::find(chain.begin(), chain.end(), w) == chain.end())
            chain.push_back(w);
    }
    return chain;
}

QString Describe(QWidget* w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// The controls of the chain that a screen reader could not name.
QStringList Unnamed(const std::vector<QWidget*>& chain)
{
    QStringList unnamed;
    for (QWidget* w : chain) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << Describe(w);
    }
    return unnamed;
}

// Every visible control inside `root` that can take the focus in any way (Tab or a click), the
// frame's and the table's own parts included, that a screen reader could not name.
QStringList UnnamedFocusable(QWidget* root)
{
    std::vector<QWidget*> focusable;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            focusable.push_back(w);
    }
    return Unnamed(focusable);
}

// The first step of the chain that goes against reading order; empty when there is none.
// Side-by-side columns are read column by column: a step to the right of the last control that
// goes back up, but not above the first control, starts the next column.
QString TabOrderFault(QWidget* root, const std::vector<QWidget*>& chain)
{
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const QRect before = Place(root, chain[i - 1]);
        const QRect after = Place(root, chain[i]);
        const bool sameLine = std::abs(after.top() - before.top()) < kLineTolerance;
        const bool inOrder = sameLine ? after.left() > before.left() : after.top() > before.top();
        const bool nextColumn = after.left() >= before.right() && after.top() <= before.top() &&
                                after.top() >= Place(root, chain.front()).top() - kLineTolerance;
        if (!inOrder && !nextColumn) {
            return QStringLiteral("Tab goes from %1 at (%2,%3) to %4 at (%5,%6)")
                .arg(Describe(chain[i - 1]))
                .arg(before.left())
                .arg(before.top())
                .arg(Describe(chain[i]))
                .arg(after.left())
                .arg(after.top());
        }
    }
    return {};
}

}  // namespace

class ScreenAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everyScreen_data()
    {
        QTest::addColumn<int>("number");
        for (const TScreenClass& entry : ProductionScreenTable())
            QTest::newRow(QByteArray::number(entry.number).constData()) << entry.number;
    }

    // Each screen on the sample family's answers, with the worksheet pointers at the first spouse
    // and dependant; boxes that a screen raises while it is shown are answered and recorded.
    void everyScreen()
    {
        QFETCH(int, number);
        ScreenRun run(ProductionScreenTable());
        run.prompts.onUnexpected = [](const std::string&) {};
        fixture::Family family;
        fixture::SeparatedFamily(family);
        SetFieldStr(1279, "0");
        SetFieldStr(1280, "0");
        run.Start(number);
        QCOMPARE(run.Shown(), number);
        TChildForm* screen = run.Screen();
        const std::vector<QWidget*> chain = TabChain(screen);
        const QStringList unnamed = Unnamed(chain);
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("no accessible name: ") + unnamed.join(", ")));
        const QString fault = TabOrderFault(screen, chain);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        // The whole frame around the screen, and each table with its cell editor showing.
        QStringList frameUnnamed = UnnamedFocusable(run.frame);
        for (TXGrid* grid : screen->findChildren<TXGrid*>()) {
            if (!grid->isVisible() || !grid->isEnabled())
                continue;
            grid->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            frameUnnamed += UnnamedFocusable(run.frame);
        }
        frameUnnamed.removeDuplicates();
        QVERIFY2(frameUnnamed.isEmpty(), qPrintable(QStringLiteral("no accessible name: ") + frameUnnamed.join(", ")));
    }

    // The checks on a small form: a nameless edit is reported, a named one is not; Tab running up
    // the form is reported, two columns read one after the other are not.
    void theChecksCatchFaults()
    {
        QWidget form;
        form.resize(400, 200);
        auto* left1 = new QLineEdit(&form);
        left1->setGeometry(10, 20, 100, 20);
        auto* left2 = new QLineEdit(&form);
        left2->setGeometry(10, 60, 100, 20);
        auto* right1 = new QCheckBox(QStringLiteral("Right"), &form);
        right1->setGeometry(200, 20, 100, 20);
        left1->setAccessibleName(QStringLiteral("First"));
        QWidget::setTabOrder(left1, left2);
        QWidget::setTabOrder(left2, right1);
        form.show();
        QCOMPARE(Unnamed(TabChain(&form)), QStringList{Describe(left2)});
        QVERIFY(TabOrderFault(&form, TabChain(&form)).isEmpty());
        QWidget::setTabOrder(left2, left1);
        QVERIFY(TabOrderFault(&form, TabChain(&form)).contains(QStringLiteral("to ") + Describe(left1)));
        // A panel that takes the focus only on a click is out of the Tab chain but not of the walk.
        auto* panel = new QWidget(&form);
        panel->setObjectName(QStringLiteral("Panel"));
        panel->setFocusPolicy(Qt::ClickFocus);
        panel->show();
        left2->setAccessibleName(QStringLiteral("Second"));
        QCOMPARE(UnnamedFocusable(&form), QStringList{Describe(panel)});
        panel->setAccessibleName(QStringLiteral("Panel"));
        QVERIFY(UnnamedFocusable(&form).isEmpty());
    }
};

FTB_TEST_SUITE(ScreenAccessibilityTest)
#include "test_screen_accessibility.moc"
