// A couple's finished claim, built through the store's own operations as the screens leave it:
// the claimant's answers in the module's tags, a spouse and two children as worksheets, the host's
// own answers around them.
#pragma once

#include <string>
#include <vector>

#include "field_store.h"
#include "run_state.h"

namespace testdata {

// Worksheet group numbers passed to LoadWorksheetQuiet and SaveWorksheetQuiet; each trailing
// comment names the field tag that holds the group.
inline constexpr int kSpouseGroup = 19;     // field 770
inline constexpr int kDerivedGroup = 20;    // field 771
inline constexpr int kDependantGroup = 22;  // field 773
inline constexpr int kProfileGroup = 26;    // field 777

// The tags the module owns: its answers and the four worksheet groups.
inline std::vector<int> FamilyTags()
{
    // Tags 1242 to 1299 inclusive (58 tags), then the four group fields, in that order;
    // FamilyRecords reads them in the same order.
    std::vector<int> tags;
    for (int tag = 1242; tag <= 1299; ++tag)
        tags.push_back(tag);
    for (int tag : {770, 771, 773, 777})
        tags.push_back(tag);
    return tags;
}

inline std::vector<FieldValue> FamilyRecords()
{
    std::vector<FieldValue> records;
    for (int tag : FamilyTags())
        records.push_back(FieldRecord(tag));
    return records;
}

inline void FillCouplesClaim(const std::string& identity)
{
    IdentityText = identity;
    SetFieldStr(1, identity);
    SetFieldVal(96, 48250);   // the host's taxable income
    SetFieldVal(126, 0);
    SetFieldStr(300, "Citizen");
    SetFieldStr(301, "Jane Margaret");

    SetFieldVal(1246, 0.0011L);
    SetFieldVal(1247, 1250);
    SetFieldVal(1248, 0.0011L);
    SetFieldLst(1249, FieldList{"14/02/2003", "02/03/2003"});
    // One marital row in the four-cell layout: status, start, end and an empty percentage.
    SetFieldLst(1250, FieldList{"Married", "01/07/2002", "30/06/2003", ""});
    SetFieldChecked(1265);
    SetFieldLst(1266, FieldList{"01/07/2002", "30/06/2003"});
    SetFieldVal(1268, 1);
    SetFieldStr(1269, "0");
    SetFieldStr(1271, "1");
    SetFieldChecked(1283);
    SetFieldVal(1285, 2);
    SetFieldStr(1287, "Family Assistance Office payments");
    // Tag 1299 is the No answer to the blind-rate question.
    SetFieldChecked(1299);

    // Worksheet tags such as 710 and 713 are set between a group's load and save, so the same tag
    // holds a name in one group and a date in another.
    LoadWorksheetQuiet(kSpouseGroup, 1);
    SetFieldStr(710, "Robert");
    SetFieldStr(712, "Citizen");
    SetFieldStr(713, "12/05/1968");
    SetFieldVal(717, 61200);
    SetFieldVal(718, 0.0011L);
    SetFieldVal(719, 320.5L);
    SetFieldLst(747, FieldList{"01/07/2002", "30/06/2003"});
    SetFieldChecked(1105);
    SaveWorksheetQuiet(kSpouseGroup, 1);

    const char* children[][2] = {{"Lily", "03/09/1998"}, {"Sam", "21/01/2001"}};
    for (int i = 0; i < 2; ++i) {
        // Dependants are numbered from 1, as i + 1.
        LoadWorksheetQuiet(kDependantGroup, i + 1);
        SetFieldStr(710, children[i][0]);
        SetFieldStr(713, children[i][1]);
        SetFieldVal(715, 2);
        SetFieldVal(727, 100);
        SetFieldVal(728, 1);
        SetFieldVal(730, 1);
        SetFieldVal(731, 1);
        SetFieldVal(1104, 1);
        SetFieldLst(732, FieldList{"01/07/2002", "In care", "100"});
        SaveWorksheetQuiet(kDependantGroup, i + 1);
    }

    LoadWorksheetQuiet(kDerivedGroup, 1);
    SetFieldVal(1110, 48250);
    SetFieldVal(1111, 109450);
    SaveWorksheetQuiet(kDerivedGroup, 1);

    LoadWorksheetQuiet(kProfileGroup, 1);
    SetFieldStr(710, "01/07/2002");
    SetFieldStr(711, "30/06/2003");
    SetFieldVal(1120, 2);
    SaveWorksheetQuiet(kProfileGroup, 1);

    // The screen position and history a finished run leaves.
    ScreenSection = 78;
    ScreenItem = 59;
    ScreenHistory = {7803, 7804, 7812, 7821, 7859};
}

}  // namespace testdata
