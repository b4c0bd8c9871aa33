// Column definitions of the editable table: one "|"-separated line per column that fixes its kind,
// length, accepted characters, range and pick list. Free of Qt, like the texts it works on
// (Windows-1252).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text_functions.h"

enum class TXGridKind { Text = 0, Number = 1, Date = 2, BusinessNumber = 3, TaxFileNumber = 4 };
enum class TXGridPickStyle { Plain = 0, PickList = 1, Ellipsis = 2 };
enum class TXGridCase { AsTyped = 0, Upper = 1, Lower = 2 };

struct TXGridColumn {
    std::string title;       // field 0; a carriage return breaks it into lines
    int titleAlignment = 0;  // field 1: 0 left, 1 right, 2 centre
    TXGridKind kind = TXGridKind::Text;
    int maxLength = 0;  // 0 to 255; 0 means no limit
    int hintId = 0;
    bool readOnly = false;    // field 5: not a tab stop, no typing
    bool pickButton = false;  // field 6: shows a drop-down button
    int caseOrDecimals = 0;   // field 7: letter case of a text column, decimals of a number column
    CharSet chars;            // empty: every character
    long double minimum = 0;
    long double maximum = 0;
    int dropDownRows = 0;
    TXGridPickStyle pickStyle = TXGridPickStyle::Plain;
    bool hasPickList = false;  // field 13 > 0
    std::vector<std::string> pickList;
    bool noTotal = false;
    bool locked = false;  // no typing

    bool TabStop() const { return !readOnly; }
    int Decimals() const { return kind == TXGridKind::Number ? caseOrDecimals : 0; }
    TXGridCase LetterCase() const;
    // A column whose cells are chosen from a drop-down list (drop-down button, not an ellipsis).
    bool IsPickListColumn() const { return pickButton && pickStyle != TXGridPickStyle::Ellipsis; }
    // A column whose non-empty cells must be one of its pick-list entries.
    bool MustMatchPickList() const { return pickStyle == TXGridPickStyle::PickList && hasPickList; }
    bool IsEllipsisColumn() const { return pickStyle == TXGridPickStyle::Ellipsis; }
    // The entry as a cell holds it: cut to the maximum length.
    std::string CutToLength(std::string_view entry) const;
};

// The definition a column without a line of its own gets.
inline constexpr std::string_view kDefaultColumnDefinition = "Title|0|0|30|0|F|F|||||||0|0|F|F|";
// Fields read from every line, present or not.
inline constexpr std::size_t kMinColumnFields = 16;

struct ColumnDefinition {
    TXGridColumn column;
    // Field 8 of a text column is not a list of accepted characters: the column keeps only the
    // fields before it, and the caller reports "Bad character set !".
    bool badCharSet = false;
};

ColumnDefinition ParseColumnDefinition(std::string_view line);

// The cell text of a checked number: empty for nothing entered, otherwise in fixed notation with
// the column's decimals (fraction rounded halves to even) and its maximum length as precision;
// the zero-entered marker shows as "0" or "0.00".
std::string NumberCellText(long double value, const TXGridColumn& column);
// The cell text of a parsed date.
std::string DateCellText(int dayNumber);

// Compares two cells of a column for sorting: negative, 0 or positive. An empty cell sorts after
// a filled one; numbers by value, dates by date, texts without regard to case; business and tax
// file numbers are all equal.
int CompareCells(const std::string& a, const std::string& b, const TXGridColumn& column);
