// Worksheet groups on the frame: one worksheet of a group at a time lives in the worksheet fields
// (710-750, 1100-1200) while the others are rows of the group's field. Also the free-form list
// panel of the side panel.
#include <QListWidget>
#include <QPushButton>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <vector>

#include "child_form.h"
#include "control_binding.h"
#include "field_store.h"
#include "frame.h"
#include "navigator_bar.h"
#include "prompts.h"
#include "screen_protocol.h"
#include "tax_edit.h"
#include "text_label.h"
#include "win1252.h"

namespace {

constexpr int kFreeFormKeyRole = Qt::UserRole + 1;  // the screen's key of a free-form entry
constexpr int kNameTag = 710;
const char* const kDefaultWorksheetName = "Worksheet No.";

bool IsWorksheetField(int tag) { return (tag >= 710 && tag <= 750) || (tag >= 1100 && tag <= 1200); }

// The tag of group g's rows, or 0 when g names no usable field.
int GroupField(int group)
{
    const long long tag = static_cast<long long>(group) + kWorksheetTagBase;
    if (tag < kMinFieldTag || tag > kMaxFieldTag || IsWorksheetField(static_cast<int>(tag)))
        return 0;
    const TDataType type = GetFieldType(static_cast<int>(tag));
    if (type != dtNone && type != dtWorksheet) {
        ReportBadFieldTag(static_cast<int>(tag), "worksheet group");
        return 0;
    }
    return static_cast<int>(tag);
}

std::vector<WorksheetRow> Rows(int groupField)
{
    const FieldValue& f = FieldRecord(groupField);
    return f.rows ? *f.rows : std::vector<WorksheetRow>{};
}

void PutRows(int groupField, std::vector<WorksheetRow> rows)
{
    FieldValue f;
    f.type = dtWorksheet;
    f.rows = std::move(rows);
    PutFieldRecord(groupField, std::move(f));
}

// Gives the group a row list when it has none yet.
void EnsureRows(int groupField)
{
    if (!FieldRecord(groupField).rows)
        PutRows(groupField, {});
}

// Takes worksheet `number` out of `rows`; returns where its rows stood (the place of the last
// one), or the end of the list when it had none.
std::size_t RemoveWorksheet(std::vector<WorksheetRow>& rows, int number)
{
    std::size_t at = rows.size();
    std::vector<WorksheetRow> kept;
    kept.reserve(rows.size());
    for (WorksheetRow& row : rows) {
        if (row.number == number)
            at = kept.size();
        else
            kept.push_back(std::move(row));
    }
    rows = std::move(kept);
    return std::min(at, rows.size());
}

void RenumberAbove(std::vector<WorksheetRow>& rows, int number)
{
    for (WorksheetRow& row : rows) {
        if (row.number > number)
            row.number = static_cast<std::int16_t>(row.number - 1);
    }
}

// Writes the filled worksheet fields as rows of worksheet `number` at `at`, named by default.
// Each row goes in at the same place, so they end up in descending tag order, as the file keeps
// them.
void WriteWorksheetFields(std::vector<WorksheetRow>& rows, std::size_t at, int number)
{
    if (GetFieldText(kNameTag).empty())
        SetFieldStr(kNameTag, kDefaultWorksheetName + std::to_string(number));
    const auto write = [&](int tag) {
        if (!GetFieldText(tag).empty())
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at),
                        WorksheetRow{static_cast<std::int16_t>(number), tag, FieldRecord(tag)});
    };
    for (int tag = 710; tag <= 750; ++tag)
        write(tag);
    for (int tag = 1100; tag <= 1200; ++tag)
        write(tag);
}

// The text of a name row; other types name nothing.
std::string RowText(const FieldValue& value)
{
    if (value.type == dtString)
        return value.text;
    if (value.type == dtSmallStr) {
        const std::size_t n = std::min<std::size_t>(value.bytes[0], kMaxSmallStr);
        return std::string(reinterpret_cast<const char*>(value.bytes.data()) + 1, n);
    }
    return {};
}

void CopyWorksheetIntoFields(int groupField, int number)
{
    EmptyWorksheetFields();
    for (const WorksheetRow& row : Rows(groupField)) {
        if (row.number == number && IsWorksheetField(row.tag))
            PutFieldRecord(row.tag, row.value);
    }
}

void Select(QListWidget* list, int row)
{
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
    else
        list->setCurrentRow(-1);
}

}  // namespace

bool TFrameWnd::WorksheetGroupOpen() const
{
    return screen_ && screen_->WorksheetMarker() == kWorksheetMarkerOpen;
}

int TFrameWnd::GetWorksheetNumber() const { return CurrentWorksheetNumber; }
void TFrameWnd::SetWorksheetNumber(int number) { CurrentWorksheetNumber = number; }

void TFrameWnd::BuildWorksheetNames()
{
    worksheetNames_.clear();
    const int field = GroupField(CurrentWorksheetGroup);
    if (field != 0) {
        for (const WorksheetRow& row : Rows(field)) {
            if (row.tag != kNameTag)
                continue;
            worksheetNames_ << FromWin1252(RowText(row.value));
        }
    }
    worksheetNames_ << QString::fromLatin1(kCreateWorksheetEntry);
}

void TFrameWnd::LoadWorksheet(int number)
{
    const int field = GroupField(CurrentWorksheetGroup);
    if (field != 0)
        CopyWorksheetIntoFields(field, number);
    CurrentWorksheetNumber = number;
    if (ScreenShowing && screen_) {
        LoadScreen();
        RunScreenShow();
    }
}

void TFrameWnd::FillPickList()
{
    WsheetHdrLbl->SetCurrentSection(1);
    lstPickList->clear();
    lstPickList->addItems(worksheetNames_);
    Select(lstPickList, CurrentWorksheetNumber - 1);
    selectedWorksheet_ = lstPickList->currentRow() + 1;
}

void TFrameWnd::FillNavigatorList()
{
    fcOutlookBar1->SetTitle(QStringLiteral("Existing worksheets"));
    fcOutlookBar1->Clear();
    for (const QString& name : worksheetNames_)
        fcOutlookBar1->AddEntry(name, -1);
    fcOutlookBar1->SetSelected(selectedWorksheet_ - 1);
}

void TFrameWnd::OpenWorksheetGroup(int group)
{
    if (GroupField(group) == 0)
        return;
    CurrentWorksheetGroup = group;
    BuildWorksheetNames();
    OpenWorksheetGroupAt(group, static_cast<int>(worksheetNames_.size()));
}

void TFrameWnd::OpenWorksheetGroupAt(int group, int number)
{
    const int field = GroupField(group);
    if (field == 0)
        return;
    CurrentWorksheetGroup = group;
    EmptyWorksheetFields();
    EnsureRows(field);
    CurrentWorksheetNumber = 0;
    BuildWorksheetNames();
    LoadWorksheet(number);
    // The lists only show what was just loaded; storing the screen again here could only write
    // the same values back, or drop the worksheet by the empty-worksheet rule.
    FillPickList();
    FillNavigatorList();
}

// A worksheet counts as empty when every entry field of the screen is empty. A screen without
// entry fields (or no screen at all) cannot tell, so its worksheet is kept.
bool TFrameWnd::ScreenEditsEmpty() const
{
    if (!ScreenShowing || !screen_ || !screen_->EmptyWorksheetGoes())
        return false;
    const QList<TTaxEdit*> edits = screen_->findChildren<TTaxEdit*>();
    if (edits.isEmpty())
        return false;
    return std::all_of(edits.begin(), edits.end(), [](const TTaxEdit* e) { return TaxEditIsEmpty(e); });
}

void TFrameWnd::SaveWorksheet() { SaveCurrentWorksheet(); }

bool TFrameWnd::SaveCurrentWorksheet()
{
    const int number = CurrentWorksheetNumber;
    const int field = GroupField(CurrentWorksheetGroup);
    if (field == 0)
        return false;
    std::vector<WorksheetRow> rows = Rows(field);
    const std::size_t before = rows.size();
    const std::size_t at = RemoveWorksheet(rows, number);
    if (ScreenEditsEmpty()) {
        RenumberAbove(rows, number);
        if (rows.size() != before)
            DataChanged = true;
        PutRows(field, std::move(rows));
        return true;
    }
    StoreScreen();
    WriteWorksheetFields(rows, at, number);
    PutRows(field, std::move(rows));
    return false;
}

void TFrameWnd::CloseWorksheetGroup()
{
    SaveWorksheet();
    EmptyWorksheetFields();
    ImagePanel->show();
    ActionPanel->hide();
    worksheetNames_.clear();
    CurrentWorksheetGroup = 0;
    CurrentWorksheetNumber = 0;
}

void TFrameWnd::LoadWorksheetDirect(int group, int number)
{
    const int field = GroupField(group);
    if (field == 0)
        return;
    CurrentWorksheetGroup = group;
    EnsureRows(field);
    CopyWorksheetIntoFields(field, number);
}

void TFrameWnd::SaveWorksheetDirect(int group, int number)
{
    const int field = GroupField(group);
    if (field == 0)
        return;
    CurrentWorksheetGroup = group;
    CurrentWorksheetNumber = number;
    std::vector<WorksheetRow> rows = Rows(field);
    const std::size_t at = RemoveWorksheet(rows, number);
    WriteWorksheetFields(rows, at, number);
    PutRows(field, std::move(rows));
    worksheetNames_.clear();
    CurrentWorksheetGroup = 0;
    CurrentWorksheetNumber = 0;
    EmptyWorksheetFields();
}

void TFrameWnd::RestoreWorksheetSelection(bool fromNavigator)
{
    if (fromNavigator)
        fcOutlookBar1->SetSelected(selectedWorksheet_ - 1);
    else
        Select(lstPickList, selectedWorksheet_ - 1);
}

void TFrameWnd::PickWorksheet(int index, bool fromNavigator)
{
    if (CurrentWorksheetGroup == 0 || index < 0)
        return;
    const bool showing = ScreenShowing && screen_;
    if (showing && !CanLeaveScreen()) {
        RestoreWorksheetSelection(fromNavigator);
        return;
    }
    int picked = index + 1;
    if (showing) {
        const int current = CurrentWorksheetNumber;
        StoreScreen();
        // An emptied worksheet vanishes and the ones after it move up: the pick follows its
        // worksheet.
        if (SaveCurrentWorksheet() && picked > current)
            --picked;
    }
    selectedWorksheet_ = picked;
    BuildWorksheetNames();
    LoadWorksheet(picked);
    FillPickList();
    FillNavigatorList();
    RecordHistoryPersons();
    if (screen_)
        screen_->setFocus(Qt::OtherFocusReason);
}

void TFrameWnd::PickListClick(int index) { PickWorksheet(index, false); }

void TFrameWnd::BtnRemoveClick()
{
    if (CurrentWorksheetGroup == 0)
        return;
    int selected = lstPickList->currentRow() + 1;
    if (selected <= 0)
        return;
    // The worksheet on the screen, when it is the one to go, goes as it was stored: what was typed
    // on this visit goes with it, and the tables that name the person are cleaned by the name they
    // know. Any other worksheet on the screen stays, so it must pass its check first (which carries
    // a rename typed on this visit into those tables) and is stored.
    if (ScreenShowing && screen_ && selected != CurrentWorksheetNumber) {
        const int current = CurrentWorksheetNumber;
        if (!CanLeaveScreen())
            return;
        StoreScreen();
        if (SaveCurrentWorksheet() && selected > current)
            --selected;
    }
    const PromptAnswer answer = CurrentPrompts().Message(PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes,
                                                         "Confirm",
                                                         "Are you sure you want to delete the selected worksheet?");
    if (answer != PromptAnswer::Yes)
        return;
    const int group = CurrentWorksheetGroup;
    if (ConfirmWorksheetDeletion && !ConfirmWorksheetDeletion(group, selected))
        return;
    const int field = GroupField(group);
    if (field == 0)
        return;
    std::vector<WorksheetRow> rows = Rows(field);
    const std::size_t before = rows.size();
    RemoveWorksheet(rows, selected);
    RenumberAbove(rows, selected);
    if (rows.size() != before)
        DataChanged = true;
    PutRows(field, std::move(rows));

    BuildWorksheetNames();
    if (worksheetNames_.size() < selected)
        selected = static_cast<int>(worksheetNames_.size());
    selectedWorksheet_ = selected;
    LoadWorksheet(selected);
    FillPickList();
    FillNavigatorList();
}

// --- The free-form list panel ----------------------------------------------------------------------

void TFrameWnd::ShowFreeFormPanel(const QString& name)
{
    const bool select = name == QLatin1String("PanelFreeFormSelect");
    const bool navigator = name == QLatin1String("PanelFTBNavigator");
    if (!name.isEmpty() && !select && !navigator)
        return;
    freeFormSelection_.clear();
    freeFormDeleteMessage_.clear();
    freeFormPanelName_ = name;
    if (name.isEmpty()) {
        PanelFreeFormSelect->hide();
        return;
    }
    const QColor back = select ? QColor(0xFF, 0xFF, 0x90) : QColor(0x80, 0x00, 0x80);
    const QColor text = select ? QColor(Qt::black) : QColor(Qt::white);
    for (QWidget* w : {PanelFreeFormSelect, static_cast<QWidget*>(ListBoxFFS)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::Base, back);
        p.setColor(QPalette::Text, text);
        w->setPalette(p);
    }
    TextLbl3->SetCurrentSection(select ? 1 : 2);
    ListBoxFFS->setAccessibleName(select ? QStringLiteral("Existing worksheets") : QStringLiteral("FTB Navigator"));
    PanelFreeFormSelect->show();
}

void TFrameWnd::SetFreeFormEntries(const std::vector<TFreeFormEntry>& entries)
{
    ListBoxFFS->clear();
    for (const TFreeFormEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, ListBoxFFS);
        item->setData(kFreeFormKeyRole, entry.key);
    }
    ListBoxFFS->addItem(QString::fromLatin1(kCreateWorksheetEntry));
    ListBoxFFS->setCurrentRow(-1);
}

void TFrameWnd::SelectFreeFormKey(int key)
{
    for (int row = 0; row < ListBoxFFS->count(); ++row) {
        const QVariant data = ListBoxFFS->item(row)->data(kFreeFormKeyRole);
        if (data.isValid() && data.toInt() == key) {
            ListBoxFFS->setCurrentRow(row);
            return;
        }
    }
}

std::optional<int> TFrameWnd::PickedFreeFormKey() const
{
    if (freeFormSelection_.isEmpty())
        return std::nullopt;
    const QListWidgetItem* item = ListBoxFFS->currentItem();
    const QVariant data = item ? item->data(kFreeFormKeyRole) : QVariant();
    if (!data.isValid())
        return std::nullopt;
    return data.toInt();
}

void TFrameWnd::ShowWorksheetPanel(const QString& listName)
{
    ActionPanel->show();
    lstPickList->setAccessibleName(listName);
}

void TFrameWnd::HideWorksheetPanel() { ActionPanel->hide(); }

void TFrameWnd::ListBoxFFSClick(int index)
{
    const QListWidgetItem* item = ListBoxFFS->item(index);
    if (!item)
        return;
    freeFormSelection_ = item->text() == QLatin1String(kCreateWorksheetEntry) ? QString() : item->text();
    ListBoxFFS->setCurrentRow(index);  // the pick is the current entry, whatever way it came
    if (screen_) {
        screen_->ListPicked();
        RecordHistoryPersons();
    }
    if (ListBoxFFS)
        ListBoxFFS->setFocus(Qt::OtherFocusReason);
}

void TFrameWnd::BitBtn2Click()
{
    ShowInfo(freeFormDeleteMessage_.empty() ? "Worksheets cannot be deleted. Edit existing worksheets only."
                                            : freeFormDeleteMessage_);
}
