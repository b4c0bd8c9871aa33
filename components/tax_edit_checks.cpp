// TCustomNumEdit: reading and formatting the value, focus entry and exit, and the exit checks.
#include <cmath>

#include <QFocusEvent>

#include "date_text.h"
#include "focus_settle.h"
#include "identifiers.h"
#include "number_format.h"
#include "prompts.h"
#include "tax_edit.h"
#include "win1252.h"

namespace {

using T = TNumericType;

// Relies on ntTFN through ntEGN being declared together in that order, so a new type placed
// between them would count as an identifier here.
bool IsIdentifier(T t) { return t >= T::ntTFN && t <= T::ntEGN; }

// Maps an identifier type to its checking kind; any type other than ABN, ACN, SFN, DIN and EGN
// falls to TFN, and the shown callers pass only identifier types.
IdentifierKind KindOf(T t)
{
    switch (t) {
    case T::ntABN: return IdentifierKind::ABN;
    case T::ntACN: return IdentifierKind::ACN;
    case T::ntSFN: return IdentifierKind::SFN;
    case T::ntDIN: return IdentifierKind::DIN;
    case T::ntEGN: return IdentifierKind::EGN;
    default: return IdentifierKind::TFN;
    }
}

// The message shown when an identifier fails its exit check, chosen by the same mapping as KindOf,
// with TFN as the fallback.
const char* IdentifierMessage(T t)
{
    switch (t) {
    case T::ntABN: return "Invalid Australian Business Number (ABN)";
    case T::ntACN: return "Invalid ACN/ARBN";
    case T::ntSFN: return "Invalid SFN";
    case T::ntDIN: return "Invalid Document Indentification Number (DIN)";
    case T::ntEGN: return "Invalid Employer group number";
    default: return "Invalid Tax File Number (TFN)";
    }
}

const char* const kMandatoryMessage = "This field is mandatory and MUST be completed";
const char* const kInvalidCharsMessage = "Result contains invalid characters";
const char* const kNotANumberMessage = "Invalid numeric entry";

// Digits, the minus sign and the module's decimal separator are kept; grouping commas, currency
// signs and percent signs are not.
bool IsNumberChar(char c) { return c == '-' || c == kDecimalSeparator || (c >= '0' && c <= '9'); }

// With minus false every '-' is dropped as well: "-1,234.5" gives "1234.5", and with minus true it
// gives "-1234.5".
std::string KeepNumberChars(std::string_view text, bool minus)
{
    std::string out;
    for (char c : text) {
        if (IsNumberChar(c) && (minus || c != '-')) {
            out += c;
        }
    }
    return out;
}

// The text of an amount field reduced to a number: nothing when it holds a number that cannot be
// read. A number equal to zero is the zero-entered marker; an empty text is 0.
std::optional<long double> EntryNumber(std::string text)
{
    // A '-' anywhere after the first character makes the amount negative, since every minus is
    // dropped before one is put in front: "12-" and "1-2" both become "-12". A leading '-' alone
    // takes the plain path below.
    const std::size_t minus = text.find('-', 1);
    if (minus != std::string::npos) {
        text = "-" + KeepNumberChars(text, false);
    }
    const std::string s = KeepNumberChars(text, true);
    // An empty text, or a lone minus left after stripping, counts as 0 rather than as unreadable.
    if (s.empty() || s == "-") {
        return 0.0L;
    }
    // The NaN passed as the default marks a text that could not be read, such as "1.2.3" left by
    // two separators; any real number, zero included, gets past the isnan test.
    const long double value = NumberOrDefault(s, std::nanl(""));
    if (std::isnan(value)) {
        return std::nullopt;
    }
    if (value == 0) {
        return kZeroEntered;  // "0", "0.00", "000.00", "00", "-0", ...
    }
    return value;
}

}  // namespace

std::string TCustomNumEdit::Text1252() const { return ToWin1252Lossy(text()); }

// ntDec2 reads its text like the amount types, but ntPhone, dates and identifiers do not, so for
// them NumValue returns only what SetNumValue stored.
bool TCustomNumEdit::IsReadingType() const
{
    switch (numericType_) {
    case T::ntCurrency:
    case T::ntCurrencyCnt:
    case T::ntPercentage:
    case T::ntNumeric:
    case T::ntCPI:
    case T::ntDec2: return true;
    default: return false;
    }
}

long double TCustomNumEdit::NumValue() const
{
    // Each call re-reads the text, so value_ follows every keystroke and replaces whatever was
    // stored before.
    if (IsReadingType()) {
        // A text that is no number reads as 0; the exit check refuses it.
        value_ = EntryNumber(Text1252()).value_or(0.0L);
    }
    return value_;
}

void TCustomNumEdit::SetNumValue(long double value)
{
    // FormatValue may round value_ in place, so the stored value can differ from the argument, and
    // for reading types the next NumValue reads the formatted text back.
    value_ = value;
    FormatValue();
}

void TCustomNumEdit::SetValueText(const QString& text)
{
    setText(text);
    if (numericType_ == T::ntDate) {
        // A loaded date is the field's date until the user changes it.
        const std::string entry = Trim(Text1252());
        // An entry of six or eight digits gets its slashes first, so "310124" is parsed as
        // "31/01/24"; an unreadable date leaves kNoDate.
        parsedDate_ = ParseDateText(AllDigits(entry) ? ExpandDigitDate(entry) : entry).value_or(kNoDate);
    }
    // Reading the text into value_ before formatting makes the field show the formatted form of
    // the loaded text; ntDec2 keeps its text as loaded.
    switch (numericType_) {
    case T::ntCurrency:
    case T::ntCurrencyCnt:
    case T::ntPercentage:
    case T::ntNumeric:
    case T::ntCPI:
        NumValue();
        FormatValue();
        break;
    default: break;
    }
}

void TCustomNumEdit::FormatValue()
{
    long double v = value_;
    const bool rounds = numericType_ == T::ntCurrency || numericType_ == T::ntCurrencyCnt ||
                        numericType_ == T::ntPercentage || numericType_ == T::ntCPI || numericType_ == T::ntDec2;
    // ntNumeric is not among the rounding types, so its value_ is never rounded here;
    // RoundFraction's result is stored back into value_.
    if (rounds && decimals_ > 0) {
        // Zero, the zero-entered marker and negative amounts are left as they are.
        if (v > 0.005L) {
            v = RoundFraction(v, decimals_, useRounding_);
            value_ = v;
        }
    }
    // For the amount types below, values within kBlankLimit of zero show as an empty text. The
    // zero-entered marker of a percentage is the exception: it shows as zero with decimals_ places
    // and a percent sign.
    const bool blank = std::fabs(v) <= kBlankLimit;
    std::string shown;
    switch (numericType_) {
    // Currency shows whole units and ntCurrencyCnt two decimals whatever decimals_ holds;
    // decimals_ reaches them only through the rounding above.
    case T::ntCurrency: shown = blank ? "" : FormatDecimals(v, 0); break;
    case T::ntCurrencyCnt: shown = blank ? "" : FormatDecimals(v, 2); break;
    case T::ntPercentage:
        if (std::fabs(v) == kZeroEntered) {
            shown = FormatDecimals(0, decimals_) + "%";
        } else {
            shown = blank ? "" : FormatDecimals(v, 2) + "%";
        }
        break;
    case T::ntDate: shown = parsedDate_ > kNoDate ? DateText(parsedDate_) : ""; break;
    case T::ntNumeric:
    case T::ntCPI: shown = blank ? "" : FormatFixed(v, maxLength_, decimals_); break;
    case T::ntDec2:
        shown = blank ? "" : FormatFixed(v, maxLength_, decimals_);
        if (!shown.empty()) {
            const std::size_t digitsAt = shown[0] == '-' ? 1 : 0;
            // Zeros go in after any sign until the text is maxLength_ long. If FormatFixed gives
            // "1.50" and maxLength_ is 6, the result is "001.50", and "-1.50" becomes "-01.50". A
            // maxLength_ of 0 adds nothing.
            while (static_cast<int>(shown.size()) < maxLength_) {
                shown.insert(digitsAt, 1, '0');
            }
        }
        break;
    case T::ntTFN:
    case T::ntABN:
    case T::ntACN:
    case T::ntSFN:
    case T::ntDIN:
    // Identifiers are shown in the layout IdentifierDisplay gives their kind, built from the
    // current text.
    case T::ntEGN: shown = IdentifierDisplay(KindOf(numericType_), Text1252()); break;
    // These types keep their text exactly as typed.
    case T::ntNone:
    case T::ntSpecial:
    case T::ntPhone:
    case T::ntPCode: return;
    }
    const QString formatted = FromWin1252(shown);
    // The text is replaced only when the formatted form differs, so formatting a field that is
    // already formatted leaves it alone.
    if (formatted != text()) {
        setText(formatted);
    }
}

void TCustomNumEdit::StripFormatting()
{
    // ntNone keeps its text; other types lose everything but digits, minus and separator, e.g.
    // "$1,234.00" becomes "1234.00" and "12.50%" becomes "12.50".
    if (numericType_ == T::ntNone) {
        return;
    }
    const QString stripped = FromWin1252(KeepNumberChars(Text1252(), true));
    if (stripped != text()) {
        setText(stripped);
    }
}

bool TCustomNumEdit::IsValid()
{
    // The checks run in order, and the first failure sets the only message shown: mandatory, then
    // range, then accepted characters, then whether an amount can be read.
    const std::string entry = Trim(Text1252());
    std::string message;
    if (mandatory_ && entry.empty()) {
        message = kMandatoryMessage;
    } else if (validate_ && !entry.empty()) {
        const long double v = NumValue();
        // The zero-entered marker is exempt from the MinVal..MaxVal range check.
        if ((v < minVal_ || v > maxVal_) && v != kZeroEntered) {
            message = "Value must be between " + FormatGeneral(minVal_) + " and " + FormatGeneral(maxVal_);
        }
    }
    // An empty accepted set lets any character through; when the set is not empty, a character
    // with no Windows-1252 code always fails.
    if (message.empty() && !entry.empty() && accepted_.any()) {
        const QString t = text();
        for (QChar ch : t) {
            const auto code = CharToWin1252(ch);
            // The '%' that FormatValue adds to a percentage is allowed whether or not the accepted
            // set holds it.
            const bool percent = numericType_ == T::ntPercentage && ch == QLatin1Char('%');
            if (!percent && (!code || !InSet(accepted_, static_cast<char>(*code)))) {
                message = kInvalidCharsMessage;
                break;
            }
        }
    }
    // Text loaded or pasted into an amount can hold two separators; it must not pass as 0.
    if (message.empty() && IsReadingType() && !EntryNumber(Text1252())) {
        message = kNotANumberMessage;
    }
    if (message.empty()) {
        return true;
    }
    // IsValid only shows the message; callers keep the focus themselves.
    ShowError(message);
    return false;
}

void TCustomNumEdit::SetFocusColours(bool focused)
{
    QPalette p = palette();
    // Both the Active and Inactive groups are set so the highlight stays while another window is
    // active; leaving restores the application's default Base with black text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, focused ? FocusBackground() : QPalette().color(group, QPalette::Base));
        p.setColor(group, QPalette::Text, focused ? FocusText() : QColor(Qt::black));
    }
    setPalette(p);
}

void TCustomNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (editing_ || ExitCheckScope::Active()) {
        return;  // back from another window or a popup, or a side effect of another field's check
    }
    // An edit begins here: the highlight goes on, formatted types are stripped, the cursor goes to
    // the start and OnEnter fires.
    editing_ = true;
    if (changeFocusColor_) {
        SetFocusColours(true);
    }
    // Only these types have their formatting stripped for editing; numeric, CPI and Dec2 fields
    // keep their formatted text while edited.
    if (numericType_ == T::ntCurrency || numericType_ == T::ntCurrencyCnt || numericType_ == T::ntPercentage ||
        IsIdentifier(numericType_)) {
        StripFormatting();
    }
    // Editing starts at the beginning of the text with nothing selected.
    deselect();
    setCursorPosition(0);
    update();
    // OnEnter fires once per edit, not when the focus comes back from another window or after a
    // failed check.
    if (OnEnter) {
        OnEnter(this);
    }
}

void TCustomNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Focus lost to another window or to a popup leaves editing_ set, so no check runs and the
    // return needs no restart.
    const Qt::FocusReason reason = event->reason();
    if (!editing_ || ExitCheckScope::Active() || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::PopupFocusReason) {
        return;
    }
    // Cleared before the check so a pass ends the edit; a failed check sets it again through
    // ReturnFocus.
    editing_ = false;
    if (changeFocusColor_) {
        SetFocusColours(false);
    }
    update();
    // The scope lasts to the end of this handler, covering the message boxes and ReturnFocus's
    // setFocus, so no field treats those focus moves as an entry or exit.
    ExitCheckScope scope;
    // After a failure the text stays unformatted and OnExit does not fire.
    if (RunExitCheck() == ExitCheck::Failed) {
        return;
    }
    FormatValue();
    if (OnExit) {
        OnExit(this);
    }
}

void TCustomNumEdit::ReturnFocus()
{
    // editing_ is set before setFocus so the focusInEvent that follows does not start a new edit
    // or fire OnEnter again.
    editing_ = true;
    if (changeFocusColor_) {
        SetFocusColours(true);
    }
    setFocus(Qt::OtherFocusReason);
}

void TCustomNumEdit::FailExit(const std::string& message, bool beep)
{
    if (beep) {
        Refuse();
    }
    if (!message.empty()) {
        ShowError(message);
    }
    ReturnFocus();
    // Selecting the whole entry once the focus is back lets the next keystroke replace it.
    selectAll();
}

TCustomNumEdit::ExitCheck TCustomNumEdit::CheckDate()
{
    const std::string entry = Trim(Text1252());
    // A blank text, or one holding only two slashes and spaces such as " / / ", clears the parsed
    // date.
    if (IsBlankDateText(entry)) {
        if (mandatory_) {
            Refuse();
            ShowError(kMandatoryMessage);
            ReturnFocus();
        }
        parsedDate_ = kNoDate;
        return ExitCheck::Passed;
    }
    // Uses the same expansion as SetValueText, so "31012024" is read as "31/01/2024", while a
    // seven-digit entry stays as it is and fails to parse.
    const std::string expanded = AllDigits(entry) ? ExpandDigitDate(entry) : entry;
    if (const auto day = ParseDateText(expanded)) {
        // FormatValue later shows the kept day as dd/mm/yyyy, so "1/2/24" becomes "01/02/2024"
        // when the two-digit window puts 24 in 2024.
        parsedDate_ = *day;
        return ExitCheck::Passed;
    }
    FailExit("The date must be in dd/mm/yyyy format !", true);
    return ExitCheck::Failed;
}

TCustomNumEdit::ExitCheck TCustomNumEdit::RunExitCheck()
{
    const std::string entry = Trim(Text1252());
    switch (numericType_) {
    case T::ntDate: return CheckDate();
    case T::ntTFN:
    case T::ntABN:
    case T::ntACN:
    case T::ntSFN:
    case T::ntDIN:
    case T::ntEGN:
        // An empty identifier passes; only a non-empty one is checked against its kind.
        if (!entry.empty() && !IsValidIdentifier(KindOf(numericType_), entry)) {
            FailExit(IdentifierMessage(numericType_), true);
            return ExitCheck::Failed;
        }
        return ExitCheck::Passed;
    case T::ntNone:
    case T::ntPCode:
        // These types check only the accepted characters, with no mandatory or range check, and an
        // empty accepted set passes any text.
        if (!entry.empty() && accepted_.any()) {
            for (QChar ch : text()) {
                const auto code = CharToWin1252(ch);
                if (!code || !InSet(accepted_, static_cast<char>(*code))) {
                    FailExit(kInvalidCharsMessage, true);
                    return ExitCheck::Failed;
                }
            }
        }
        return ExitCheck::Passed;
    // ntSpecial passes any text unchecked.
    case T::ntSpecial: return ExitCheck::Passed;
    case T::ntCurrency:
    case T::ntCurrencyCnt:
    case T::ntPercentage:
    case T::ntNumeric:
    case T::ntPhone:
    case T::ntCPI:
    case T::ntDec2:
        // IsValid has already shown its message, so FailExit gets an empty one and no beep.
        if (!IsValid()) {
            FailExit({}, false);
            return ExitCheck::Failed;
        }
        NumValue();  // FormatValue shows what was typed
        return ExitCheck::Passed;
    }
    return ExitCheck::Passed;
}
