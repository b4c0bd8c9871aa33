// Binding of screen controls to the field store: a control whose "Tag" property lies in 1..1999
// shows that field. What loading and storing mean depends on the control's class.
#pragma once

#include <string>
#include <vector>

class QObject;
class QWidget;
class TTaxEdit;

// The name of the property that carries a control's field tag.
inline constexpr const char* kTagProperty = "Tag";

// The control's Tag, 0 when it has none.
int ControlTag(const QObject* control);
void SetControlTag(QObject* control, int tag);
// The tag when it lies in 1..1999, else 0.
int BoundTag(const QObject* control);

// Field store to control and back; controls of other classes, and unbound ones, are left alone.
// Storing a table whose user changed it marks the data changed.
void LoadControl(QWidget* control);
void StoreControl(QWidget* control);

// Every bound control under `root`, depth first in creation order.
std::vector<QWidget*> BoundControls(QWidget* root);

// Amounts as plain labels show them: the currency format with no decimals (dtCurrency) or two
// (dtCurrencyCnt), empty when the amount is at most 0.01 either side of zero.
std::string CurrencyText(long double value, int decimals);
// A plain label's text for the field `tag`.
std::string LabelFieldText(int tag);

// The edit holds nothing: no text, blanks only, or the empty date mask.
bool TaxEditIsEmpty(const TTaxEdit* edit);
