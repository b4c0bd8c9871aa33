// The section screens (7804, 7812, 7816, 7822, 7826, 7837, 7842, 7849) and the completion screens
// (7858, 7859). A section screen says what has been done and what comes next, with the navigator
// beside it; 7858 checks the claim as a whole and, when something is missing, hands over to 7859,
// which lists each problem and leads to the screen where it is put right.
#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "child_form.h"
#include "claim_validation.h"
#include "year_model.h"

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TTextLbl;

// The problems the last completion check found, in the order it found them; replaced each time
// a completion screen is created, read when the user picks one.
std::vector<Warning>& ClaimWarnings();

// Opens a page the module makes (title, HTML body) in its help viewer. The module installs one
// while the interview runs; without one the completion page offers no account. Returns the
// previous one.
using TPageViewer = std::function<void(const QString& title, const QString& html)>;
TPageViewer SetClaimAccountViewer(TPageViewer viewer);

class TQFTB_38 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_38();
    ~TQFTB_38() override;

    void FormShow() override;  // ChildFormShow
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
    void ListPicked() override;
    void ListBoxWarningsClick(int index);
    void TextLblYellowBoxScreenTag(QObject* Sender, int ScreenTagID, QString& Tag);
    // Opens "How your claim is assessed" for the claim as it stands.
    void LinkClaimAccountClick();
    // Opens "Your year at a glance" for the claim as it stands.
    void LinkYearGlanceClick();
    // Leads to the screen of a band of the picture, with its person's worksheet, as a pick in the
    // problem list does.
    static void JumpToScreen(const ScreenLink& link);

    // The item this page was created for.
    int Item() const { return item_; }

    TTextLbl* TextLblIntro = nullptr;      // one section per page
    TTextLbl* TextLblYellowBox = nullptr;  // hints on the first page, the authority note at the end
    QListWidget* ListBoxWarnings = nullptr;
    // "How your claim is assessed", offered at the end of a claim that passes the check.
    QPushButton* LinkClaimAccount = nullptr;
    // "Your year at a glance", beside it.
    QPushButton* LinkYearGlance = nullptr;

    // The developer's testing panel, built in developer mode on the completion pages only.
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // "M": spreads the maintenance over payer periods
    QPushButton* SpeedButton2 = nullptr;  // "D": the dependants maintenance matters for
    QPushButton* SpeedButton3 = nullptr;  // "S": the spouse list
    QPushButton* SpeedButton4 = nullptr;  // "P": derives the claim data
    QPushButton* SpeedButton5 = nullptr;  // "ELS": derives the claim data
    QPushButton* Button1 = nullptr;       // the completion check's lines
    QPushButton* Button3 = nullptr;       // the number of spouse worksheets

    // The question asked when a spouse is missing from the marital status table.
    static std::string MaritalStatusQuestion(const std::string& name);

private:
    void ChildFormCreate();
    void ShowPage();
    void BuildDeveloperPanel();  // tqftb_38_developer.cpp

    int item_ = 0;
    bool passedOn_ = false;  // 58 found problems and handed over to 59 at once
    bool picked_ = false;    // a problem was picked and its screen asked for
    bool claimValid_ = false;  // the completion check found nothing missing
};
