// What the question screens call from their leave checks and answer handlers: the field checks
// that refuse leaving a screen through MayLeave, the table checks, the "screen holds data" tests,
// the interview's bookkeeping fields and the worksheet value accessors. The standard boxes
// (ShowError, ShowInfo, AskYesNo) are those of prompts.h.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "prompts.h"
#include "validation_tables.h"
#include "tags.h"

class QCheckBox;
class QObject;
class QRadioButton;
class TTaxEdit;
class TXGrid;

// --- Field checks: each does nothing once MayLeave is false, so a leave check reports only its
// first failure. ------------------------------------------------------------------------------------

// Empty means blank after trimming, or the empty date mask. When `show`, the edit takes the focus
// before the error is shown.
void RequireEdit(TTaxEdit* edit, const std::string& message, bool show);
void RequireOneOfTwoRadios(QRadioButton* a, QRadioButton* b, const std::string& message, bool show);
void RequireOneOfTwoChecks(QCheckBox* a, QCheckBox* b, const std::string& message, bool show);

// --- Table checks on a grid (rules and messages in validation_tables.h) --------------------------
CellGrid GridCells(const TXGrid& grid);
bool CheckRequiredColumns(const TXGrid* grid, const std::string& exempt, bool show);
bool CheckDateOrder(const TXGrid* grid, int fromCol, int toCol, bool show);
bool CheckWholePeriod(const TXGrid* grid, int fromCol, int toCol, bool show, int periodEnd, int periodStart);
bool CheckNoOverlap(const TXGrid* grid, int fromCol, int toCol, bool show);
bool CheckDateTable(const TXGrid* grid, int fromCol, int toCol, bool show, const std::string& exempt,
                    int periodEnd, int periodStart);

// --- Content tests ------------------------------------------------------------------------------------
// Every data row, its cells joined, is blank.
bool GridIsEmpty(const TXGrid* grid);
// Some data cell holds any text at all.
bool GridHasData(const TXGrid* grid);
// Some bound control (Tag 1..1999) of the screen holds an answer. Anything but a question screen
// is reported and holds nothing.
bool ScreenHasData(const QObject* screen);
extern const char* const kNotAScreenMessage;
// The maintenance payers' list (field 1264) names somebody.
bool PayersListHasData();

// --- Bookkeeping fields of the interview ------------------------------------------------------------
inline constexpr int kTagReachedThroughList = tags::interview::kReachedThroughList;
inline constexpr int kTagSpouseIndex = tags::interview::kSpouseIndex;
inline constexpr int kTagDependantIndex = tags::interview::kDependantIndex;
inline constexpr int kTagPrevRefusedItem = tags::interview::kPrevRefusedItem;
inline constexpr int kTagPayersList = tags::claimant::kPayersList;
// Values of the spouse and dependant index fields besides an index.
inline constexpr int kNewWorksheetIndex = -1;
inline constexpr int kAnotherWorksheetIndex = -2;

// An index field as an integer; -1 when it is empty or holds no integer.
int GetIndexField(int tag);
// Stores the integer as text.
void SetIndexField(int tag, int value);

int SpouseIndex();
void SetSpouseIndex(int index);
int DependantIndex();
void SetDependantIndex(int index);
int PrevRefusedItem();
void SetPrevRefusedItem(int item);
bool ReachedThroughList();
void SetReachedThroughList(bool reached);

// --- Worksheet values (group g, 0-based worksheet index i, field tag t) ----------------------------
// Nothing, a number (the number types), a text (the text types) or a check mark.
using WorksheetVariant = std::variant<std::monostate, long double, std::string, bool>;

WorksheetVariant WorksheetValue(int group, int index, int tag);
// Tag t's values over the group's worksheets, in record order: numbers as currency text, texts as
// they are, check boxes as "True" or "False".
std::vector<std::string> WorksheetColumn(int group, int tag);
// 0 when the group has no worksheet.
int HighestWorksheetNumber(int group);
// The list held by tag t of worksheet i + 1; empty when there is none.
std::vector<std::string> WorksheetList(int group, int index, int tag);
// Replaces that list (adding the record when the worksheet has none for the tag).
void SetWorksheetList(int group, int index, int tag, const std::vector<std::string>& list);
// Ascending, comparing upper-cased texts; equal texts keep their order.
void SortListCaseInsensitive(std::vector<std::string>& list);
// A number as WorksheetColumn gives it: up to four decimals, no trailing zeros.
std::string WorksheetCurrencyText(long double value);
