/*
 * Helpers shared by the rf screens, reaching the frame through the global FrameWnd. Every frame
 * helper does nothing or returns false when FrameWnd is null, so screens can call them unguarded.
 * Besides the caption, help context and icon kind, SetUpForm turns on Next and Prev for each
 * screen. The table-date helpers make a blank cell and an unparseable cell both give no day
 * number.
 */
#include "residency_fao_support.h"

#include <algorithm>
#include <vector>

#include <QColor>
#include <QPalette>
#include <QPushButton>
#include <QString>

#include "child_form.h"
#include "date_text.h"
#include "frame.h"
#include "screen_protocol.h"
#include "text_functions.h"
#include "text_label.h"

namespace rf {

void SetUpForm(TChildForm* form, int helpContext, int iconKind)
{
    form->SetCaption(QString::fromLatin1(kCaption));
    form->SetHelpContext(helpContext);
    form->SetIconKind(iconKind);
    form->ShowNextButton = true;
    form->ShowPrevButton = true;
}

bool Backtracking() { return FrameWnd && FrameWnd->Backtracking; }

void ShowYesNo()
{
    if (!FrameWnd)
        return;
    FrameWnd->BtnYes->show();
    FrameWnd->BtnNo->show();
}

bool IsYes(const QObject* sender) { return FrameWnd && sender == FrameWnd->BtnYes; }

void ShowRequestedScreen()
{
    if (FrameWnd)
        PostShowScreen(FrameWnd);
}

void AnswerYearTags(TTextLbl* label, std::initializer_list<int> tags)
{
    const std::vector<int> answered(tags);
    // The lambda keeps its own copy of the ids, because the initializer_list's storage ends with
    // the call that passed it.
    label->OnScreenTag = [answered](QObject*, int id, QString& tag) {
        // For an id that was not passed, tag is left exactly as it came in.
        if (std::find(answered.begin(), answered.end(), id) == answered.end())
            return;
        switch (id) {
        case kYearRuleStart: tag = QStringLiteral("1999"); break;
        case kYearFirst: tag = QStringLiteral("2002"); break;
        case kYearSecond: tag = QStringLiteral("2003"); break;
        default: break;
        }
    };
}

TTextLbl* YellowBox(QWidget* parent, QRect geometry, build::Lines lines)
{
    TTextLbl* box = build::TextLabel(parent, "TextLblYellowBox", geometry, lines);
    box->SetColor(QColor(255, 255, 192));
    // A sunken edge in greys: the usual white highlight would vanish against the white screen.
    QPalette edge = box->palette();
    edge.setColor(QPalette::Dark, QColor(128, 128, 128));
    edge.setColor(QPalette::Light, QColor(192, 192, 192));
    box->setPalette(edge);
    box->SetBevelOuter(TBevelCut::bvLowered);
    return box;
}

std::optional<int> CellDate(const std::string& cell)
{
    if (CellBlank(cell))
        return std::nullopt;
    // Blank cells give nothing before parsing is tried; ParseDateText decides for everything else.
    return ParseDateText(cell);
}

// Text that is empty after trimming, and the blank date text, both count as blank.
bool CellBlank(const std::string& cell) { return Trim(cell).empty() || IsBlankDateText(cell); }

}  // namespace rf
