// Builders for question screens: each control is placed on the 630 x 477 design surface with
// absolute geometry (left, top, width, height), named as the screen's design names it, bound to
// a field tag when given one, and given the next tab order among its parent's focusable controls.
// The frame scales the finished screen as a whole.
#pragma once

#include <initializer_list>

#include <QRect>
#include <QString>
#include <QStringList>

#include "tax_edit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TTextLbl;
class TXGrid;

namespace build {

// Mark-up lines, one string per line, as raw string literals: {R"(<T1>Did you ...<.>)", ...}.
using Lines = std::initializer_list<const char*>;

TTextLbl* TextLabel(QWidget* parent, const char* name, QRect geometry, Lines lines);
// A plain label; a tag makes it show the field (amounts in the currency format).
QLabel* Label(QWidget* parent, const char* name, QRect geometry, const QString& caption, int tag = 0);
TTaxEdit* TaxEdit(QWidget* parent, const char* name, QRect geometry, int tag,
                  const TaxEditSettings& settings = {});
QCheckBox* CheckBox(QWidget* parent, const char* name, QRect geometry, const QString& caption, int tag = 0);
QRadioButton* RadioButton(QWidget* parent, const char* name, QRect geometry, const QString& caption, int tag = 0);
QComboBox* ComboBox(QWidget* parent, const char* name, QRect geometry, const QStringList& items, int tag = 0);
// A table: one column definition line per column (see TXGrid::SetDisplay), `rows` counting the
// title row.
TXGrid* Table(QWidget* parent, const char* name, QRect geometry, int tag, Lines columns, int rows = 5);
QGroupBox* GroupBox(QWidget* parent, const char* name, QRect geometry, const QString& caption);
QWidget* Panel(QWidget* parent, const char* name, QRect geometry);
QPushButton* Button(QWidget* parent, const char* name, QRect geometry, const QString& caption);

}  // namespace build
