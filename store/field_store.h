// The field store: one typed answer per tag 1..1999, shared in one table by the screens, the
// engine and the data file. Texts are single-byte Windows-1252, as in the file.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

static_assert(std::numeric_limits<long double>::digits == 64,
              "numbers are x87 80-bit extended values, bit for bit as in the data file");

// Ordinals are written to the data file and must not change.
enum TDataType : std::uint8_t {
    dtNone = 0,
    dtNumeric = 1,
    dtCurrency = 2,
    dtCurrencyCnt = 3,
    dtString = 4,
    dtSmallStr = 5,
    dtCheckbox = 6,
    dtList = 7,
    dtWorksheet = 8,
};

constexpr int kMinFieldTag = 1;
constexpr int kMaxFieldTag = 1999;
constexpr std::size_t kMaxFieldText = 255;
constexpr std::size_t kMaxSmallStr = 9;
constexpr int kWorksheetTagBase = 751;  // group g lives in tag g + 751

using FieldList = std::vector<std::string>;
using ValueBytes = std::array<std::uint8_t, 10>;

struct WorksheetRow;

// One field record. `bytes` holds numbers (x87, little-endian), the inline small string (length
// byte then characters) and the checkbox flag; `text`, `list` and `rows` hold the owned values of
// dtString, dtList and dtWorksheet. An absent list or row list is distinct from an empty one.
struct FieldValue {
    TDataType type = dtNone;
    ValueBytes bytes{};
    std::string text;
    std::optional<FieldList> list;
    std::optional<std::vector<WorksheetRow>> rows;

    bool operator==(const FieldValue&) const;
};

// One saved value of one worksheet of a group. Rows never hold worksheets.
struct WorksheetRow {
    std::int16_t number = 0;  // 1-based worksheet number within the group
    std::int32_t tag = 0;
    FieldValue value;

    bool operator==(const WorksheetRow&) const = default;
};

// --- Module-wide state owned by the store -------------------------------------------------------
extern bool DataChanged;
extern int CurrentWorksheetGroup;   // 0 = none open
extern int CurrentWorksheetNumber;
extern bool DeveloperMode;          // set by the main window from the host's command line
extern std::vector<std::int32_t> ScreenHistory;  // screens visited, oldest first

// --- Lifecycle ------------------------------------------------------------------------------------
void CreateFieldStore();
void FreeFieldStore();
bool ValidFieldTag(int tag);
// Moves on whenever the contents change (any field, worksheet row or open worksheet field) and when
// a store is created or freed; readings derived from the store are keyed on it.
std::uint64_t StoreGeneration();

// --- Numbers ----------------------------------------------------------------------------------------
void SetFieldVal(int tag, long double value);
void SetFieldInt(int tag, std::int64_t value);
long double GetFieldVal(int tag, bool zeroTiny = false);
std::int64_t GetFieldInt(int tag);  // rounded, halves to even

// --- Texts ----------------------------------------------------------------------------------------
void SetFieldStr(int tag, const std::string& text);
std::string GetFieldStr(int tag);

// --- Lists ----------------------------------------------------------------------------------------
// The field takes the list; absent means "no list".
void SetFieldLst(int tag, std::optional<FieldList> list);
// A copy of the held list; nothing when the tag holds none.
std::optional<FieldList> GetFieldLst(int tag);

// --- Check boxes ----------------------------------------------------------------------------------
void SetFieldChecked(int tag);
void SetFieldUnchecked(int tag);
bool FieldChecked(int tag);
int PairedCheckbox(int tag);  // the partner of a paired tag, 0 for an unpaired one

// --- Any type ---------------------------------------------------------------------------------------
std::string GetFieldText(int tag);
bool FieldEmpty(int tag);
bool FieldFilled(int tag);
TDataType GetFieldType(int tag);
void SetFieldType(int tag, TDataType type);
void ClearField(int tag);
void ClearAllFields();
const char* DataTypeName(TDataType type);

// Whole record access for the data file and tools; an invalid tag reads as an empty dtNone record
// and is ignored on write. PutFieldRecord sets the record as it stands, without touching DataChanged,
// keeping only what belongs to its type: texts are cut to 255, value bytes of dtNone, dtString,
// dtList and dtWorksheet are zero, rows hold no row lists of their own, and a record (or row) with an
// unknown type ordinal is ignored.
const FieldValue& FieldRecord(int tag);
void PutFieldRecord(int tag, FieldValue value);
// Reduces `value` to what PutFieldRecord keeps of it; false for an unknown type ordinal.
bool NormalizeFieldRecord(FieldValue& value);

// --- Numbers held as x87 bytes ---------------------------------------------------------------------
long double BytesToExtended(const ValueBytes& bytes);
ValueBytes ExtendedToBytes(long double value);

// --- Worksheets -----------------------------------------------------------------------------------
// Sets the worksheet fields 710-749 and 1100-1199 to dtNone (750 and 1200 keep their values).
void EmptyWorksheetFields();
void LoadWorksheetQuiet(int group, int number);
void SaveWorksheetQuiet(int group, int number);
bool WorksheetHasRows(int group);

// --- Small shared operations -------------------------------------------------------------------
bool AskWarningYesNo(const std::string& message, const std::string& caption);
void ClearScreenHistory();
void ReportBadFieldTag(int tag, const std::string& operation);
std::string WorksheetGroupLabel(int group);

// Lodgment and rollover are declared apart; included here while their users move to it.
#include "return_file.h"
