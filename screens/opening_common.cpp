#include "opening_common.h"

#include <QPalette>
#include <QPushButton>
#include <QString>

#include "frame.h"
#include "run_state.h"
#include "screen_protocol.h"
#include "text_label.h"

namespace opening {

TTextLbl* YellowBox(QWidget* parent, const char* name, QRect geometry, build::Lines lines)
{
    TTextLbl* box = build::TextLabel(parent, name, geometry, lines);
    box->SetColor(kYellowBoxColour);
    // The sunken edge in greys: the usual white highlight would vanish against the white screen.
    QPalette edge = box->palette();
    edge.setColor(QPalette::Dark, QColor(128, 128, 128));
    edge.setColor(QPalette::Light, QColor(192, 192, 192));
    box->setPalette(edge);
    box->SetBevelOuter(TBevelCut::bvLowered);
    box->SetLineSpacing(12);
    // The box ends a few pixels below its last line, however many lines its section has.
    box->SetCalculateHeight(true);
    box->SetBottomMargin(8);
    return box;
}

void AnswerYears(int years, int screenTagID, QString& tag)
{
    if (screenTagID == 99997 && (years & Year1999))
        tag = QStringLiteral("1999");
    else if (screenTagID == 99998 && (years & Year2002))
        tag = QStringLiteral("2002");
    else if (screenTagID == 99999 && (years & Year2003))
        tag = QStringLiteral("2003");
}

void ShowYesNo()
{
    if (!FrameWnd)
        return;
    FrameWnd->BtnYes->show();
    FrameWnd->BtnNo->show();
    FrameWnd->BtnNext->hide();
}

bool AnsweredYes(const QObject* sender) { return FrameWnd && sender == FrameWnd->BtnYes; }

bool Backtracking() { return FrameWnd && FrameWnd->Backtracking; }

void LeaveForNextSection()
{
    ScreenSection += 2;
    ScreenItem = 1;
}

void ShowRequestedScreen() { PostShowScreen(FrameWnd); }

}  // namespace opening
