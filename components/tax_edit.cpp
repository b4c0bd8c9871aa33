// TCustomNumEdit: properties, presets, keystrokes and painting. Focus, checks and formatting are
// in tax_edit_checks.cpp.
#include "tax_edit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "prompts.h"
#include "valid_chars_report.h"
#include "win1252.h"
#include "win1252_validator.h"

const char* const kFullTextChars =
    "A..Z,a..z,0..9, ,`,!,#,$,%,&,(,),_,-,=,{,},[,],|,\\,;,:,',\",.,?,/,@,,";

namespace {

// The full text set without "|" and the comma.
const char* const kNameTextChars = "A..Z,a..z,0..9, ,`,!,#,$,%,&,(,),_,-,=,{,},[,],\\,;,:,',\",.,?,/,@";
const char* const kAddressTextChars = "A..Z,a..z,0..9,&,',/,-,(, ,)";
const char* const kRestrictedNameChars = "A..Z,a..z,0..9,-, ,'";
const char* const kPlainTextChars = "A..Z,a..z,0..9, ,@,!,$,%,&,*,(,),-,=,[,],;,:,',\",.,?,/,,";
const char* const kDigits = "0..9";

// Longer valid-character lists are cut to this many characters before they are parsed.
constexpr int kMaxValidChars = 100;
// This editor limit is used when maxLength_ is 0, which means no limit.
constexpr int kNoEditLimit = 32767;

}  // namespace

TCustomNumEdit::TCustomNumEdit(QWidget* owner) : QLineEdit(owner)
{
    setFont(QFont(QStringLiteral("Arial"), 10));
    setValidator(new Win1252Validator(this));
    UpdateEditLimit();
    // textChanged fires for programmatic setText as well as typing, so OnChange also runs when a
    // value is formatted or a preset changes the text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) {
            OnChange(this);
        }
    });
}

TCustomNumEdit::~TCustomNumEdit() = default;

// Settings are applied in this fixed order, and later ones can override earlier ones. A changed
// NumericType or OvelDataType resets decimals and alignment, and may reset length and characters.
// ValidChars set here overrides the numeric preset but not the Ovel one. Text replaces what
// NumValue or DateValue displayed.
void TCustomNumEdit::Configure(const TaxEditSettings& s)
{
    if (s.AutoSelect) SetAutoSelect(*s.AutoSelect);
    if (s.Alignment) SetAlignment(*s.Alignment);
    if (s.Color) SetColor(*s.Color);
    if (s.Decimals) SetDecimals(*s.Decimals);
    if (s.MaxVal) SetMaxVal(*s.MaxVal);
    if (s.MaxLength) SetMaxLength(*s.MaxLength);
    if (s.MinVal) SetMinVal(*s.MinVal);
    if (s.MaxDate) SetMaxDate(*s.MaxDate);
    if (s.MinDate) SetMinDate(*s.MinDate);
    if (s.NumericType) SetNumericType(*s.NumericType);
    if (s.NumValue) SetNumValue(*s.NumValue);
    if (s.DateValue) SetDateValue(*s.DateValue);
    if (s.ReadOnly) setReadOnly(*s.ReadOnly);
    if (s.Text) setText(*s.Text);
    if (s.UseRounding) SetUseRounding(*s.UseRounding);
    if (s.Validate) SetValidate(*s.Validate);
    if (s.ValidateDate) SetValidateDate(*s.ValidateDate);
    if (s.ValidChars) SetValidChars(*s.ValidChars);
    if (s.OvelDataType) SetOvelDataType(*s.OvelDataType);
    if (s.Mandatory) SetMandatory(*s.Mandatory);
    if (s.ChangeFocusColor) SetChangeFocusColor(*s.ChangeFocusColor);
    if (s.CapitaliseWords) SetCapitaliseWords(*s.CapitaliseWords);
}

void TCustomNumEdit::SetAlignment(TAlignment alignment)
{
    if (alignment != alignment_) {
        alignment_ = alignment;
        update();
    }
}

void TCustomNumEdit::SetDecimals(int decimals)
{
    // Values are held to the range 0 to 65535.
    decimals = std::max(0, std::min(decimals, 65535));
    if (decimals != decimals_) {
        decimals_ = decimals;
        FormatValue();
    }
}

void TCustomNumEdit::SetMaxLength(int length)
{
    // A negative length counts as 0, which means no limit.
    maxLength_ = std::max(0, length);
    UpdateEditLimit();
}

// The editor's own limit stops pasted text. It leaves room for a minus sign, which the keystroke
// rules put in front of a full amount.
void TCustomNumEdit::UpdateEditLimit()
{
    // Example: maxLength_ 10 with '-' accepted gives an editor limit of 11.
    int limit = maxLength_ > 0 ? maxLength_ : kNoEditLimit;
    if (maxLength_ > 0 && InSet(accepted_, '-')) {
        ++limit;
    }
    setMaxLength(limit);
}

void TCustomNumEdit::SetValidate(bool on)
{
    if (on == validate_) {
        return;
    }
    validate_ = on;
    // The value is formatted again only when validation is turned on and the current value is
    // outside [minVal_, maxVal_].
    if (on && (value_ < minVal_ || value_ > maxVal_)) {
        FormatValue();
    }
}

void TCustomNumEdit::SetValidChars(const std::string& validChars)
{
    validChars_ = validChars.substr(0, kMaxValidChars);
    accepted_ = ValidCharSet(validChars_);
    UpdateEditLimit();
}

// This is the Base palette colour, which paintEvent uses to fill the unfocused field.
QColor TCustomNumEdit::Color() const { return palette().color(QPalette::Base); }

void TCustomNumEdit::SetColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

void TCustomNumEdit::SetNumericType(TNumericType type)
{
    if (type != numericType_) {
        numericType_ = type;
        // A preset is applied only on a change of type, so setting the same type again keeps any
        // later manual settings.
        ApplyNumericPreset(type);
    }
}

void TCustomNumEdit::SetOvelDataType(TOvelDataType type)
{
    if (type != ovelDataType_) {
        ovelDataType_ = type;
        ApplyOvelPreset(type);
    }
}

void TCustomNumEdit::ApplyNumericPreset(TNumericType type)
{
    using T = TNumericType;
    using A = TAlignment;
    // A null optional leaves that setting as it is. decimals_ is written directly, so unlike
    // SetDecimals it does not reformat the value. A null character list, as with ntSpecial, keeps
    // the current list.
    const auto row = [this](std::optional<int> decimals, std::optional<A> alignment, std::optional<int> maxLength,
                            const char* validChars) {
        if (decimals) decimals_ = *decimals;
        if (alignment) SetAlignment(*alignment);
        if (maxLength) SetMaxLength(*maxLength);
        if (validChars) SetValidChars(validChars);
    };
    const std::string currencyCnt = std::string("-,0..9,") + kDecimalSeparator;
    const std::string percentage = currencyCnt + ",%";
    const std::string date = std::string("0..9,") + kDateSeparator;
    const std::string digitsAndSeparator = std::string("0..9,") + kDecimalSeparator;
    switch (type) {
    case T::ntNone: row(0, A::taLeftJustify, std::nullopt, kFullTextChars); break;
    case T::ntCurrency: row(0, A::taRightJustify, std::nullopt, "-,0..9"); break;
    case T::ntCurrencyCnt: row(2, A::taRightJustify, std::nullopt, currencyCnt.c_str()); break;
    case T::ntPercentage: row(std::nullopt, A::taRightJustify, std::nullopt, percentage.c_str()); break;
    case T::ntDate: row(std::nullopt, A::taLeftJustify, 10, date.c_str()); break;
    case T::ntSpecial: row(0, std::nullopt, std::nullopt, nullptr); break;
    case T::ntNumeric: row(0, std::nullopt, std::nullopt, kDigits); break;
    case T::ntPhone: row(std::nullopt, A::taLeftJustify, std::nullopt, kDigits); break;
    case T::ntCPI: row(std::nullopt, A::taRightJustify, std::nullopt, digitsAndSeparator.c_str()); break;
    case T::ntTFN:
    case T::ntABN:
    case T::ntACN:
    case T::ntSFN:
    case T::ntDIN:
    case T::ntEGN:
    case T::ntPCode: row(0, A::taLeftJustify, std::nullopt, kDigits); break;
    case T::ntDec2: row(2, A::taRightJustify, 6, digitsAndSeparator.c_str()); break;
    }
}

void TCustomNumEdit::ApplyOvelPreset(TOvelDataType type)
{
    using O = TOvelDataType;
    using A = TAlignment;
    // Unlike the numeric presets, decimals, alignment and characters are always replaced here;
    // only the length is optional.
    const auto row = [this](int decimals, A alignment, std::optional<int> maxLength, const std::string& validChars) {
        decimals_ = decimals;
        SetAlignment(alignment);
        if (maxLength) SetMaxLength(*maxLength);
        SetValidChars(validChars);
    };
    switch (type) {
    case O::odAddressText: row(0, A::taLeftJustify, std::nullopt, kAddressTextChars); break;
    case O::odDate: row(0, A::taLeftJustify, 8, kDigits); break;
    case O::odDate8: row(0, A::taLeftJustify, 10, std::string("0..9,") + kDateSeparator); break;
    case O::odDollar: row(0, A::taRightJustify, std::nullopt, kDigits); break;
    case O::odDollarCents: row(2, A::taRightJustify, std::nullopt, "0..9,."); break;
    case O::odDollarNegative: row(0, A::taRightJustify, std::nullopt, "0..9,-"); break;
    case O::odInteger: row(0, A::taLeftJustify, std::nullopt, kDigits); break;
    case O::odNameText: row(0, A::taLeftJustify, std::nullopt, kNameTextChars); break;
    // odNone leaves every setting as it is.
    case O::odNone: break;
    // The only answers accepted are "Y", a space or "N", one character long.
    case O::odQuestion: row(0, A::taLeftJustify, 1, "Y, ,N"); break;
    case O::odRestrictedNameText: row(0, A::taLeftJustify, std::nullopt, kRestrictedNameChars); break;
    case O::odText: row(0, A::taLeftJustify, std::nullopt, kPlainTextChars); break;
    }
}

void TCustomNumEdit::Refuse() { CurrentPrompts().Beep(); }

void TCustomNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Keys that produce no printable character, and DEL (127), go straight to the line edit for
    // cursor movement and deletion.
    if (typed.size() != 1 || typed[0].unicode() < 32 || typed[0].unicode() == 127) {
        QLineEdit::keyPressEvent(event);  // editing and control keys
        return;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        // Ignoring the event lets it reach the parent and the shortcut system.
        event->ignore();  // a shortcut, not a character
        return;
    }
    // In a read-only field, printable keys are swallowed without a beep.
    if (isReadOnly()) {
        return;
    }
    QChar ch = typed[0];
    // A character with no Windows-1252 code is refused with a beep.
    const auto code = CharToWin1252(ch);
    if (!code) {
        Refuse();
        return;
    }
    const char c = static_cast<char>(*code);
    // Only a field of type ntNone with an empty set is unrestricted; every other field needs the
    // character to be in the set.
    const bool unrestricted = numericType_ == TNumericType::ntNone && accepted_.none();
    if (!unrestricted && !InSet(accepted_, c)) {
        Refuse();
        return;
    }
    const QString current = text();
    using T = TNumericType;
    if (numericType_ == T::ntCurrency || numericType_ == T::ntCurrencyCnt || numericType_ == T::ntNumeric ||
        numericType_ == T::ntCPI) {
        // A second minus sign or decimal separator is refused.
        if ((c == '-' || c == kDecimalSeparator) && current.contains(QChar(c))) {
            Refuse();
            return;
        }
        // A minus typed anywhere in non-empty text goes to the front, and the caret moves one
        // place so it stays on the same digit. Example: "12|3" becomes "-12|3". This path skips
        // the length check below, which is why UpdateEditLimit adds one.
        if (c == '-' && !current.isEmpty()) {
            const int caret = cursorPosition();
            setText(QLatin1Char('-') + current);
            setCursorPosition(caret + 1);
            return;
        }
        // Room is left for the separator and the decimals.
        if (decimals_ != 0 && maxLength_ > 0 && !current.contains(QChar(kDecimalSeparator)) && c != '-' &&
            c != kDecimalSeparator && current.size() > maxLength_ - decimals_ - 2) {
            Refuse();
            return;
        }
    }
    // The first letter of each word is capitalised in text fields, but only when the capital also
    // exists in Windows-1252.
    if ((numericType_ == T::ntNone || numericType_ == T::ntSpecial) && capitaliseWords_ && ch.isLower() &&
        (current.isEmpty() || current.back() == QLatin1Char(' '))) {
        const QChar upper = ch.toUpper();
        if (IsWin1252(upper)) {
            ch = upper;
        }
    }
    // Selected text will be replaced, so it counts as free room.
    if (maxLength_ > 0 && current.size() - selectedText().size() >= maxLength_) {
        Refuse();  // the edit is full
        return;
    }
    // The event is sent again with the possibly capitalised character, so the line edit inserts
    // that character and not the typed one.
    QKeyEvent accepted(event->type(), event->key(), event->modifiers(), QString(ch), event->isAutoRepeat(),
                       event->count());
    QLineEdit::keyPressEvent(&accepted);
}

QRect TCustomNumEdit::ClientRect() const
{
    if (!hasFrame()) {
        return rect();
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The client area is the widget inset by the style's frame width on every side.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    return rect().adjusted(frame, frame, -frame, -frame);
}

QRect TCustomNumEdit::UnfocusedTextRect() const
{
    const QRect client = ClientRect();
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text());
    const int height = metrics.height();
    // Text keeps a 3-pixel margin from the left or right edge.
    int x = 3;
    switch (alignment_) {
    case TAlignment::taLeftJustify: x = 3; break;
    case TAlignment::taRightJustify: x = client.width() - width - 3; break;
    case TAlignment::taCenter: x = (client.width() - width - 1) / 2; break;
    }
    // The +1 rounds the vertical centring offset up when the spare height is odd.
    const int y = (client.height() - height + 1) / 2;
    // Negative offsets are held at 0, so text wider than the field starts at its left edge.
    return QRect(client.left() + std::max(x, 0), client.top() + std::max(y, 0), width, height);
}

// Unfocused, the field draws its own text so that right and centred alignment work; while it is
// edited it is a plain left-aligned line edit.
void TCustomNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (hasFrame()) {
        QStyleOptionFrame option;
        initStyleOption(&option);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    }
    const QRect client = ClientRect();
    painter.setClipRect(client);
    // The text area is filled with Color(), so a colour set with SetColor shows even when the
    // style's frame panel paints otherwise.
    painter.fillRect(client, Color());
    painter.setFont(font());
    // A disabled field draws its text in the palette's disabled text colour.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QRect at = UnfocusedTextRect();
    // drawText places the baseline at this point, so the ascent is added to the top of the text
    // rectangle.
    painter.drawText(QPoint(at.left(), at.top() + QFontMetrics(font()).ascent()), text());
}
