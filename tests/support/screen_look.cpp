#include "screen_look.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "child_form.h"
#include "frame.h"
#include "text_label.h"
#include "xgrid.h"

QStringList DrawnLines(const TTextLbl* label) { return label->DrawnLines(); }

QString LabelText(TTextLbl* label)
{
    (void)label->grab();
    return DrawnLines(label).join(QLatin1Char('\n'));
}

QString ShownText(QWidget* screen)
{
    QString text;
    for (TTextLbl* label : screen->findChildren<TTextLbl*>()) {
        if (!label->isHidden())
            text += LabelText(label) + QLatin1Char('\n');
    }
    return text;
}

namespace {

// A control the user reaches with the keyboard, not a part of a table or of a scroll area.
bool Reachable(QWidget* w, QWidget* screen)
{
    const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<TXGrid*>(w);
    return control && w->isVisibleTo(screen) && w->focusPolicy() != Qt::NoFocus && w->parentWidget() &&
           !qobject_cast<TXGrid*>(w->parentWidget()) &&
           w->parentWidget()->objectName() != QLatin1String("qt_scrollarea_viewport");
}

}  // namespace

void CheckScreenLook(const TFrameWnd& frame, const ScreenLook& look)
{
    TChildForm* screen = frame.CurrentScreen();
    QVERIFY(screen);
    QCOMPARE(frame.CurrentSection() * 100 + frame.CurrentItem(), look.number);
    QCOMPARE(screen->objectName(), look.className);
    QCOMPARE(screen->HelpContext(), look.help);
    QCOMPARE(screen->IconKind(), look.icon);
    QCOMPARE(frame.TitleLabel->text(), QStringLiteral("Family Tax Benefit"));
    QCOMPARE(frame.BtnYes->isVisible(), look.yesNo);
    QCOMPARE(frame.BtnNo->isVisible(), look.yesNo);
    QCOMPARE(frame.BtnNext->isVisible(), !look.yesNo);

    const QString shown = ShownText(screen);
    for (const QString& phrase : look.phrases)
        QVERIFY2(shown.contains(phrase), qPrintable(phrase + QStringLiteral(" not in:\n") + shown));
    // Every placeholder was answered and every tag taken as mark-up.
    QVERIFY2(!shown.contains(QStringLiteral("9999")), qPrintable(shown));
    QVERIFY2(!shown.contains(QStringLiteral("00/00/0000")), qPrintable(shown));
    QVERIFY2(!shown.contains(QLatin1Char('<')) && !shown.contains(QLatin1Char('>')), qPrintable(shown));
    // Nothing is drawn outside its label, and no label reaches below the screen.
    for (TTextLbl* label : screen->findChildren<TTextLbl*>()) {
        if (label->isHidden())
            continue;
        for (const PlacedRun& run : label->Runs())
            QVERIFY2(run.rect.left() >= 0 && run.rect.right() < label->width() && run.rect.bottom() < label->height(),
                     qPrintable(label->objectName() + QStringLiteral(": ") + run.text));
        QVERIFY2(label->geometry().bottom() < kScreenDesignHeight, qPrintable(label->objectName()));
    }
    // Each table shows its rows whole, without scroll bars.
    for (TXGrid* grid : screen->findChildren<TXGrid*>()) {
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        QVERIFY(!grid->verticalScrollBar()->isVisible());
    }
    // Every control the user can reach says what it is.
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (Reachable(w, screen))
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }
}
