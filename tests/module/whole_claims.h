// Whole claims from the first screen of the interview to the last, as tables of steps: the answers
// of a family typed in as the user would, shared by the claim, the reopening and the keyboard suites.
#pragma once

#include <QRadioButton>

#include <vector>

#include "claim_steps.h"

namespace whole_claims {

using claim_steps::Click;
using claim_steps::FillTable;
using claim_steps::Step;
using claim_steps::Type;

inline const std::string kIdentity = "123 456 782";

// The couple's children: Mia, 12, studies all year; Tom, 17, leaves full-time study on 15/11/2002.
inline const QString kMia = QStringLiteral("Mia  Lee (10/05/1990)");
inline const QString kTom = QStringLiteral("Tom  Lee (01/02/1985)");
inline const QString kLeftStudy = QStringLiteral("15/11/2002");
inline const QString kSpouse = QStringLiteral("Ann Maree Lee (876 543 210)");

inline void Yes(InterviewHarness& r) { r.Yes(); }
inline void No(InterviewHarness& r) { r.No(); }
inline void Next(InterviewHarness& r) { r.Next(); }

// 7803 to 7813: a resident claimant, eligible, paid nothing by the FAO.
inline std::vector<Step> Opening()
{
    return {{Next, 7804}, {Next, 7805}, {No, 7806}, {Yes, 7807}, {No, 7808},
            {Yes, 7809},  {Yes, 7811},  {Next, 7812}, {Next, 7813}};
}

// 7813: no income outside the return, maintenance paid of `paid`, never overseas.
inline Step PersonalDetails(const QString& paid, int next)
{
    return {[paid](InterviewHarness& r) {
                Type(r, "TEPB", QStringLiteral("0"));
                Type(r, "TEFI", QStringLiteral("0"));
                Type(r, "TEME", paid);
                Click(r, "RadioButtonOSNo");
                Click(r, "RadioButtonOSThisYearNo");
                r.Next();
            },
            next};
}

// 7827: a child's details, never overseas.
inline Step ChildDetails(const char* given, const char* birth, bool studyAllYear, int next)
{
    return {[=](InterviewHarness& r) {
                Type(r, "TaxEdit1", QStringLiteral("Lee"));
                Type(r, "TaxEdit2", QLatin1String(given));
                Type(r, "TaxEditDOB", QLatin1String(birth));
                Click(r, "chbSexMale");
                Click(r, studyAllYear ? "chbEducYes" : "chbEducNo");
                Click(r, "chbOSNo");
                Click(r, "chbOSThisYearNo");
                r.Next();
            },
            next};
}

// 7832: in full care, resident, no income support, no scheme, present; studying at the start
// when the question is asked.
inline Step InitialCircumstances(bool asked, int next)
{
    return {[asked](InterviewHarness& r) {
                if (asked)
                    Click(r, "RadioButton5");
                for (const char* radio : {"RadioButton4", "RadioButton7", "RadioButton10", "RadioButton2", "RBFullCareYes"})
                    Click(r, radio);
                r.Next();
            },
            next};
}

inline Step Table(const QStringList& cells, int next)
{
    return {[cells](InterviewHarness& r) {
                FillTable(r, cells);
                r.Next();
            },
            next};
}

// The couple's claim from 7813 to the completion page: Ann is the spouse all year; Mia and Tom;
// child maintenance for Mia from her father.
inline const QStringList kMiaAction{"You", "01/01/2000", "01/03/2000", ""};
inline const QStringList kMiaMaintenance{"You", "Ray Payer", "01/07/2002", "30/06/2003", "2600"};
inline const QStringList kTomChange{kLeftStudy, "Ceased full time education", "100"};

inline std::vector<Step> CoupleFromPersonalDetails()
{
    return {
        PersonalDetails(QStringLiteral("0"), 7816),
        {Next, 7817},
        {Yes, 7818},
        {[](InterviewHarness& r) {
             Type(r, "TaxEditGiven1", QStringLiteral("Ann"));
             Type(r, "TaxEditGiven2", QStringLiteral("Maree"));
             Type(r, "TaxEditFamily", QStringLiteral("Lee"));
             Type(r, "TaxEdit3", QStringLiteral("12/03/1970"));
             Click(r, "chbSexFemale");
             Type(r, "TaxeditTFN", QStringLiteral("876543210"));
             Type(r, "TaxEdit7", QStringLiteral("31500"));
             for (const char* name : {"TaxEdit8", "TaxEdit9", "TaxEdit10", "TaxEdit11", "TaxEdit12"})
                 Type(r, name, QStringLiteral("0"));
             r.Next();
         },
         7819},
        {No, 7820},
        {[](InterviewHarness& r) {
             Click(r, "RadioButtonInAtStartYes");
             Click(r, "RadioButtonNoSep");
             Click(r, "RadioButtonNoBld");
             r.Next();
         },
         7822},
        {Next, 7823},
        {No, 7825},
        {Next, 7826},
        {Next, 7827},
        ChildDetails("Mia", "10/05/1990", true, 7832),
        InitialCircumstances(false, 7833),
        {Next, 7836},
        {Yes, 7827},
        ChildDetails("Tom", "01/02/1985", false, 7830),
        {[](InterviewHarness& r) {
             Type(r, "TaxEdit4", QStringLiteral("3000"));
             for (const char* edit : {"TaxEdit6", "TaxEdit1", "TaxEdit2", "TaxEdit3", "TaxEdit5"})
                 Type(r, edit, QStringLiteral("0"));
             r.Next();
         },
         7832},
        InitialCircumstances(true, 7833),
        Table(kTomChange, 7836),
        {No, 7837},
        {Next, 7839},
        Table({"Ray Payer"}, 7842),
        {Next, 7843},
        {No, 7849},
        {Next, 7851},
        {Yes, 7852},
        {Yes, 7853},
        Table(kMiaAction, 7854),
        {No, 7856},
        Table(kMiaMaintenance, 7857),
        {Yes, 7858},
    };
}


// The single parent: Bob was the spouse until the separation on 30/09/2002; Mia is in full care
// until she moves to shared care of 50 per cent on 01/03/2003; Bob pays maintenance for her.
inline const QString kBob = QStringLiteral("Bob  Stone (565 051 603)");
inline const QStringList kMaritalStatus{kBob,     "01/07/2002", "30/09/2002", "", "Single",
                                        "01/10/2002", "30/06/2003", ""};
inline const QStringList kSharedCare{"01/03/2003", "Change of shared care %", "50"};
inline const QStringList kBobAction{"You", "01/10/2002", "15/10/2002", ""};
inline const QStringList kBobMaintenance{"You", "Bob Stone", "01/10/2002", "30/06/2003", "3000"};

inline std::vector<Step> SingleFromPersonalDetails()
{
    return {
        PersonalDetails(QStringLiteral("0"), 7816),
        {Next, 7817},
        {Yes, 7818},
        {[](InterviewHarness& r) {
             Type(r, "TaxEditGiven1", QStringLiteral("Bob"));
             Type(r, "TaxEditFamily", QStringLiteral("Stone"));
             Type(r, "TaxEdit3", QStringLiteral("02/04/1968"));
             Click(r, "chbSexMale");
             Type(r, "TaxeditTFN", QStringLiteral("565051603"));
             Type(r, "TaxEdit7", QStringLiteral("42000"));
             for (const char* name : {"TaxEdit8", "TaxEdit9", "TaxEdit10", "TaxEdit11", "TaxEdit12"})
                 Type(r, name, QStringLiteral("0"));
             r.Next();
         },
         7819},
        {No, 7820},
        {[](InterviewHarness& r) {
             Click(r, "RadioButtonInAtStartYes");
             Click(r, "RadioButtonYesSep");
             Click(r, "RadioButtonNoBld");
             r.Next();
         },
         7821},
        Table(kMaritalStatus, 7822),
        {Next, 7823},
        {No, 7825},
        {Next, 7826},
        {Next, 7827},
        ChildDetails("Mia", "10/05/1990", true, 7832),
        InitialCircumstances(false, 7833),
        Table(kSharedCare, 7836),
        {No, 7837},
        {Next, 7839},
        Table({"Bob Stone"}, 7842),
        {Next, 7843},
        {No, 7849},
        {Next, 7851},
        {Yes, 7852},
        {Yes, 7853},
        Table(kBobAction, 7854),
        {No, 7856},
        Table(kBobMaintenance, 7857),
        {Yes, 7858},
    };
}


// The couple's claim entered into a new file, left at the host's next item.
inline void EnterCoupleClaim(const std::string& file)
{
    InterviewHarness run(file, kIdentity);
    run.MakeDataFile();
    run.Start();
    QCOMPARE(run.Shown(), 7803);
    claim_steps::RunSteps(run, Opening());
    QVERIFY(!QTest::currentTestFailed());
    claim_steps::RunSteps(run, CoupleFromPersonalDetails());
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(run.Shown(), 7858);
    QVERIFY(!run.Find<QWidget>("ListBoxWarnings")->isVisible());
    run.Next();
    QCOMPARE(run.notify.received, QList<int>{kFtbClosedOutsideModule});
    QCOMPARE(GetFailedScreenIndex(), 6601);
    QCOMPARE(run.End(), 1);
    QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
}

}  // namespace whole_claims
