// The production screen table: every question screen of the module, by number.
#pragma once

#include "screen_factory.h"

TScreenTable ProductionScreenTable();

// The groups of screens that make up the table, each from its own unit.
TScreenTable OpeningScreens();        // 7803, 7805-7809
TScreenTable ResidencyAndFaoScreens();  // 7810, 7811, 7813-7815, 7817
TScreenTable SpouseScreens();          // 7818-7821
TScreenTable SpecialCircumstanceScreens();  // 7823-7825
TScreenTable DependantScreens();       // 7827-7836
TScreenTable MaintenanceScreens();     // 7838-7841, 7843-7848, 7850-7857
TScreenTable CompletionScreens();      // 7804, 7812, 7816, 7822, 7826, 7837, 7842, 7849, 7858, 7859
