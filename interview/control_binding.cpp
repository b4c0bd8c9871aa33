/*
 * Moves values between screen controls and the field store by each control's Tag, and chooses how
 * by the control's class. Tax edits hold numbers or text, radio buttons and check boxes hold
 * checked flags, combo boxes hold text and grids hold lists. Labels show formatted, read-only
 * text. Strings cross between Qt and the store's Windows-1252 bytes through the Text helpers.
 * Loading a grid clears its modified flag, so storing it later marks the data changed only after
 * the user has edited it.
 */
#include "control_binding.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QVariant>

#include "field_store.h"
#include "number_format.h"
#include "tax_edit.h"
#include "win1252.h"
#include "xgrid.h"

int ControlTag(const QObject* control)
{
    if (!control)
        return 0;
    const QVariant tag = control->property(kTagProperty);
    return tag.isValid() ? tag.toInt() : 0;
}

void SetControlTag(QObject* control, int tag)
{
    if (control)
        control->setProperty(kTagProperty, tag);
}

int BoundTag(const QObject* control)
{
    const int tag = ControlTag(control);
    // Tags outside the field range and a missing Tag (0) both give 0, which the load and store
    // functions take as unbound.
    return ValidFieldTag(tag) ? tag : 0;
}

namespace {

bool IsNumberField(TDataType type) { return type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt; }

bool IsNumberEdit(TNumericType type)
{
    return type == TNumericType::ntCurrency || type == TNumericType::ntCurrencyCnt ||
           type == TNumericType::ntNumeric;
}

QString Text(const std::string& text) { return FromWin1252(text); }
std::string Text1252(const QString& text) { return ToWin1252Lossy(text); }

void LoadTaxEdit(TTaxEdit* edit, int tag)
{
    const TDataType type = GetFieldType(tag);
    // A field with no declared type (dtNone) is read by the edit's own numeric type. Otherwise the
    // field's type decides, so a numeric field shown in a text edit still loads as a number.
    const bool number = type == dtNone ? IsNumberEdit(edit->NumericType()) : IsNumberField(type);
    if (number)
        edit->SetNumValue(GetFieldVal(tag));
    else
        edit->SetValueText(Text(GetFieldStr(tag)));
}

void StoreTaxEdit(TTaxEdit* edit, int tag)
{
    // Storing goes by the edit's type alone, whatever the field's type is.
    if (IsNumberEdit(edit->NumericType()))
        SetFieldVal(tag, edit->NumValue());
    else
        SetFieldStr(tag, Text1252(edit->text()));
}

// A radio button of an exclusive group cannot be unchecked directly.
void SetRadioChecked(QRadioButton* radio, bool checked)
{
    if (radio->isChecked() == checked)
        return;
    if (checked) {
        radio->setChecked(true);
        return;
    }
    // Exclusivity is switched off for the uncheck and then restored, which leaves the group with
    // no checked button.
    const bool exclusive = radio->autoExclusive();
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(exclusive);
}

void StoreChecked(int tag, bool checked)
{
    if (checked)
        SetFieldChecked(tag);
    else
        SetFieldUnchecked(tag);
}

void LoadGrid(TXGrid* grid, int tag)
{
    const std::optional<FieldList> cells = GetFieldLst(tag);
    // A field with no list loads as an empty grid.
    grid->LoadFromList(cells ? *cells : FieldList{});
    grid->ClearModified();
}

void StoreGrid(TXGrid* grid, int tag)
{
    SetFieldLst(tag, grid->SaveToList());
    if (grid->Modified())
        DataChanged = true;
}

// Digits grouped by thousands: "1234567" becomes "1,234,567".
std::string Grouped(const std::string& digits)
{
    std::string out;
    const std::size_t n = digits.size();
    // A comma goes before each digit whose remaining count, itself included, is a multiple of
    // three: for 7 digits that is before the second and the fifth.
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

void LoadControl(QWidget* control)
{
    const int tag = BoundTag(control);
    if (tag == 0)
        return;
    if (auto* edit = qobject_cast<TTaxEdit*>(control)) {
        LoadTaxEdit(edit, tag);
    } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        SetRadioChecked(radio, FieldChecked(tag));
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(FieldChecked(tag));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // When no item matches the stored text exactly, findText gives -1 and the combo shows no
        // selection.
        combo->setCurrentIndex(combo->findText(Text(GetFieldStr(tag)), Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (auto* grid = qobject_cast<TXGrid*>(control)) {
        LoadGrid(grid, tag);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        // Labels are only loaded; StoreControl has no label branch, so they never write back.
        label->setText(Text(LabelFieldText(tag)));
    }
}

void StoreControl(QWidget* control)
{
    const int tag = BoundTag(control);
    if (tag == 0)
        return;
    if (auto* edit = qobject_cast<TTaxEdit*>(control)) {
        StoreTaxEdit(edit, tag);
    } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        StoreChecked(tag, radio->isChecked());
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        StoreChecked(tag, box->isChecked());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        SetFieldStr(tag, Text1252(combo->currentText()));
    } else if (auto* grid = qobject_cast<TXGrid*>(control)) {
        StoreGrid(grid, tag);
    }
}

std::vector<QWidget*> BoundControls(QWidget* root)
{
    std::vector<QWidget*> out;
    if (!root)
        return out;
    // findChildren searches the whole subtree, so controls inside nested panels count too.
    const QList<QWidget*> all = root->findChildren<QWidget*>();
    out.reserve(static_cast<std::size_t>(all.size()));
    for (QWidget* w : all) {
        if (BoundTag(w) != 0)
            out.push_back(w);
    }
    return out;
}

std::string CurrencyText(long double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    // Example: 0.005 or -0.01 gives an empty string, and so does a non-finite value.
    if (std::fabs(value) <= 0.01L)
        return {};
    // The precision of the currency format: 8 significant digits without decimals, 10 with.
    const int precision = decimals > 0 ? 10 : 8;
    const std::string fixed = FormatFixed(std::fabs(value), precision, decimals);
    if (fixed.find('E') != std::string::npos)  // too many digits for the format: no currency sign
        return (value < 0 ? "-" : "") + fixed;
    const std::size_t point = fixed.find('.');
    const std::string whole = fixed.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : fixed.substr(point);
    // Example: for 1234.5 with two decimals, if the fixed text is "1234.50", the whole part
    // becomes "1,234" and the result is "$1,234.50". A negative amount puts the minus before the
    // sign.
    return (value < 0 ? "-$" : "$") + Grouped(whole) + fraction;
}

std::string LabelFieldText(int tag)
{
    switch (GetFieldType(tag)) {
    case dtCurrency: return CurrencyText(GetFieldVal(tag), 0);
    case dtCurrencyCnt: return CurrencyText(GetFieldVal(tag), 2);
    default: return GetFieldText(tag);
    }
}

bool TaxEditIsEmpty(const TTaxEdit* edit)
{
    const QString text = edit->text();
    return text.trimmed().isEmpty() || text == QLatin1String("  /  /    ");
}
