// TTaxEdit: the single-line entry field of the question screens. It refuses keystrokes outside its
// accepted characters, shows its value formatted when it is not being edited and plain while it
// is, checks the entry when the focus leaves and keeps the focus with a message when the check
// fails. Texts cross into the store as Windows-1252, so a character without a Windows-1252 code
// can neither be typed nor pasted.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QColor>
#include <QLineEdit>
#include <QRect>
#include <QString>

#include "text_functions.h"

enum class TNumericType {
    ntNone,
    ntCurrency,
    ntCurrencyCnt,
    ntPercentage,
    ntDate,
    ntSpecial,
    ntNumeric,
    ntPhone,
    ntCPI,
    ntTFN,
    ntABN,
    ntACN,
    ntSFN,
    ntDIN,
    ntEGN,
    ntPCode,
    ntDec2
};

enum class TOvelDataType {
    odAddressText,
    odDate,
    odDate8,
    odDollar,
    odDollarCents,
    odDollarNegative,
    odInteger,
    odNameText,
    odNone,
    odQuestion,
    odRestrictedNameText,
    odText
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// The separators of the screens' locale, fixed by the main window for the whole module.
inline constexpr char kDecimalSeparator = '.';
inline constexpr char kDateSeparator = '/';
// The parsed date of a date field when it holds none.
inline constexpr int kNoDate = -9999;

// The accepted characters of the presets, in the ValidChars syntax.
extern const char* const kFullTextChars;  // letters, digits, space and the usual punctuation

// A field's design-time properties. Configure applies those that are set in declaration order,
// so that a later preset (NumericType, then ValidChars, then OvelDataType) overrides what an
// earlier property set.
struct TaxEditSettings {
    std::optional<bool> AutoSelect;
    std::optional<TAlignment> Alignment;
    std::optional<QColor> Color;
    std::optional<int> Decimals;
    std::optional<long double> MaxVal;
    std::optional<int> MaxLength;
    std::optional<long double> MinVal;
    std::optional<double> MaxDate;
    std::optional<double> MinDate;
    std::optional<TNumericType> NumericType;
    std::optional<long double> NumValue;
    std::optional<double> DateValue;
    std::optional<bool> ReadOnly;
    std::optional<QString> Text;
    std::optional<bool> UseRounding;
    std::optional<bool> Validate;
    std::optional<bool> ValidateDate;
    std::optional<std::string> ValidChars;
    std::optional<TOvelDataType> OvelDataType;
    std::optional<bool> Mandatory;
    std::optional<bool> ChangeFocusColor;
    std::optional<bool> CapitaliseWords;
};

using TNotifyEvent = std::function<void(QObject* Sender)>;

class TCustomNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TCustomNumEdit(QWidget* owner = nullptr);
    ~TCustomNumEdit() override;

    void Configure(const TaxEditSettings& settings);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    long double MaxVal() const { return maxVal_; }
    void SetMaxVal(long double value) { maxVal_ = value; }
    long double MinVal() const { return minVal_; }
    void SetMinVal(long double value) { minVal_ = value; }
    // Kept for the forms; no check uses them.
    double MaxDate() const { return maxDate_; }
    void SetMaxDate(double value) { maxDate_ = value; }
    double MinDate() const { return minDate_; }
    void SetMinDate(double value) { minDate_ = value; }
    double DateValue() const { return dateValue_; }
    void SetDateValue(double value) { dateValue_ = value; }
    bool ValidateDate() const { return validateDate_; }
    void SetValidateDate(bool on) { validateDate_ = on; }
    // The longest entry; 0 means no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    TNumericType NumericType() const { return numericType_; }
    void SetNumericType(TNumericType type);
    TOvelDataType OvelDataType() const { return ovelDataType_; }
    void SetOvelDataType(TOvelDataType type);
    // Numeric types read the text; the others give the value last stored.
    long double NumValue() const;
    void SetNumValue(long double value);
    bool UseRounding() const { return useRounding_; }
    void SetUseRounding(bool on) { useRounding_ = on; }
    bool Validate() const { return validate_; }
    void SetValidate(bool on);
    // Windows-1252, at most 100 characters. A list that cannot be read is reported and leaves the
    // accepted set empty.
    const std::string& ValidChars() const { return validChars_; }
    void SetValidChars(const std::string& validChars);
    const CharSet& AcceptedChars() const { return accepted_; }
    bool Mandatory() const { return mandatory_; }
    void SetMandatory(bool on) { mandatory_ = on; }
    bool ChangeFocusColor() const { return changeFocusColor_; }
    void SetChangeFocusColor(bool on) { changeFocusColor_ = on; }
    bool CapitaliseWords() const { return capitaliseWords_; }
    void SetCapitaliseWords(bool on) { capitaliseWords_ = on; }
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }
    QColor Color() const;
    void SetColor(const QColor& colour);
    // The date a date field last parsed, as a day number; kNoDate when none.
    int ParsedDate() const { return parsedDate_; }

    virtual void FormatValue();
    virtual void StripFormatting();
    virtual void SetValueText(const QString& text);
    virtual bool IsValid();

    // Where the text is drawn while the field is not focused.
    QRect ClientRect() const;
    QRect UnfocusedTextRect() const;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnChange;

    // The highlight of a field being edited.
    static QColor FocusBackground() { return QColor(255, 0, 0); }
    static QColor FocusText() { return QColor(255, 255, 255); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class ExitCheck { Passed, Failed };

    bool IsReadingType() const;  // types whose NumValue comes from the text
    void ApplyNumericPreset(TNumericType type);
    void ApplyOvelPreset(TOvelDataType type);
    void UpdateEditLimit();
    void SetFocusColours(bool focused);
    void Refuse();
    ExitCheck RunExitCheck();
    ExitCheck CheckDate();
    // Keeps the focus after a failed check; an empty message was shown already.
    void FailExit(const std::string& message, bool beep);
    void ReturnFocus();
    std::string Text1252() const;

    TAlignment alignment_ = TAlignment::taLeftJustify;
    int decimals_ = 0;
    long double maxVal_ = 0;
    long double minVal_ = 0;
    double maxDate_ = 0;
    double minDate_ = 0;
    double dateValue_ = 0;
    bool validateDate_ = false;
    int maxLength_ = 0;
    TNumericType numericType_ = TNumericType::ntNone;
    TOvelDataType ovelDataType_ = TOvelDataType::odAddressText;
    mutable long double value_ = 0;
    bool useRounding_ = true;
    bool validate_ = false;
    std::string validChars_;
    CharSet accepted_;
    bool mandatory_ = false;
    bool changeFocusColor_ = true;
    bool capitaliseWords_ = false;
    bool autoSelect_ = true;
    int parsedDate_ = kNoDate;
    // True from a focus entry until an exit that passes its check; focus that only leaves for
    // another window or a popup does not end the edit.
    bool editing_ = false;
};

class TTaxEdit : public TCustomNumEdit {
    Q_OBJECT

public:
    using TCustomNumEdit::TCustomNumEdit;
};
