// What the explorer types: valid answers for the screens whose checks it knows (so that a refused
// Next followed by them must move on), and random values, valid or not, for any edit or table cell,
// all through the widgets: focus, typed keys and drop-down lists.
#pragma once

#include <QString>

#include <optional>
#include <random>
#include <string>
#include <vector>

class InterviewHarness;
class QAbstractButton;
class QLineEdit;
class TTaxEdit;
class TXGrid;

namespace explorer {

class Fills {
public:
    explicit Fills(InterviewHarness& run) : run_(run) {}

    // Valid answers are known for the screen.
    static bool Knows(int screen);
    // Types and ticks the valid answers of the screen shown, leaving the names it already has.
    void Fill(int screen);

    // A value for the edit's kind, valid or not.
    static QString RandomValue(const TTaxEdit* edit, bool valid, std::mt19937& random);
    // Replaces the edit's text as typed (an empty text: selected and erased).
    static void TypeInto(QLineEdit* edit, const QString& text);
    // Clicks a check box or radio button as the user does; says which other check box of the screen
    // changed with it, when one did that is not its pair (Male/Female, Yes/No).
    std::optional<std::string> ClickBox(QAbstractButton* box) const;
    // What ticking boxes on the way to valid answers changed beyond their pairs.
    std::vector<std::string> sideEffects;

    // Moves to the cell and types `text` into it, or picks entry N of its list for "pick:N"; says
    // what it did.
    std::string SetCell(TXGrid* grid, int col, int row, const QString& text) const;
    // Moves to a random cell and types into it, picks from its list, erases it or deletes its row;
    // says what it did.
    static std::string RandomCell(TXGrid* grid, std::mt19937& random);

private:
    TTaxEdit* Edit(const char* name) const;
    void Put(const char* name, const QString& text) const;
    void PutIfEmpty(const char* name, const QString& text) const;
    void Tick(const char* name);
    void TickOneOf(const char* first, const char* second);
    bool Checked(const char* name) const;
    void SpouseDetails();
    void ChildDetails();
    // Erases every date edit whose text is no date: such an edit takes the focus back.
    void EraseBadDates() const;
    // Completes every row that holds something: dates within `from`..`to`, amounts, the first entry
    // of each empty list column; a row whose list offers nothing goes.
    void RepairTable(const QString& from, const QString& to, int optionalColumn = -1) const;
    void ClearTable() const;

    InterviewHarness& run_;
};

}  // namespace explorer
