// Small pieces shared by the residency, FAO-payment, personal-details, overseas and spouse screens:
// the frame's state and buttons as the screens see them, the year placeholders of their texts, the
// yellow advice box, and the dates of their tables.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include <QRect>

#include "screen_builder.h"

class QObject;
class QWidget;
class TChildForm;
class TTextLbl;

namespace rf {

// The caption every screen of this group carries in the frame's title bar.
inline constexpr const char* kCaption = "Family Tax Benefit";

// Help context, icon kind and caption of a screen; every screen here shows Next and Prev.
void SetUpForm(TChildForm* form, int helpContext, int iconKind);

// The frame is re-showing a screen from its history: answer handlers and leave checks stand aside.
bool Backtracking();
// Shows the frame's Yes and No buttons; the frame then hides Next.
void ShowYesNo();
// The answer came from the frame's Yes button.
bool IsYes(const QObject* sender);
// Asks the frame to show ScreenSection/ScreenItem once the current handler has returned.
void ShowRequestedScreen();

// Year placeholders of the screens' texts: 99997 is the start of the 26-week overseas rule,
// 99998 and 99999 the calendar years of the income year.
inline constexpr int kYearRuleStart = 99997;
inline constexpr int kYearFirst = 99998;
inline constexpr int kYearSecond = 99999;
// Makes `label` answer the given placeholders (and no others).
void AnswerYearTags(TTextLbl* label, std::initializer_list<int> tags);

// The light-yellow advice box; its sections hold one message each.
TTextLbl* YellowBox(QWidget* parent, QRect geometry, build::Lines lines);

// A table's date cell as a day number; nothing when it is blank or not a date.
std::optional<int> CellDate(const std::string& cell);
bool CellBlank(const std::string& cell);

}  // namespace rf
