// Developer tools of the frame (Jump, screen stepping, the history, the tag inspector) and the
// navigator's clicks.
#include <QPushButton>

#include <charconv>
#include <optional>
#include <string>

#include "frame.h"
#include "navigator.h"
#include "navigator_bar.h"
#include "prompts.h"
#include "run_state.h"
#include "screen_protocol.h"
#include "field_store.h"

namespace {

// A box with no icon, as plain messages of the program show.
void ShowMessage(const std::string& text)
{
    CurrentPrompts().Message(PromptIcon::None, PromptButtons::Ok, PromptAnswer::Ok, "Vorn", text);
}

// A whole number as the conversion routines read it: leading blanks, a sign and decimal digits,
// within 32 bits.
std::optional<int> ParseInteger(const std::string& text)
{
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::nullopt;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    if (*first == '+')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

}  // namespace

void TFrameWnd::JumpBtnClick()
{
    const std::optional<std::string> answer =
        CurrentPrompts().Input("Jump", "Enter screen number to jump to: ", "");
    if (!answer || answer->empty())
        return;
    const std::optional<int> number = ParseInteger(*answer);
    if (!number) {
        ShowError("'" + *answer + "' is not a valid integer value");
        return;
    }
    const int n = static_cast<std::int16_t>(*number);
    emit toolButtonsRequested();
    JumpTo(n / 100, n % 100);
}

// Asks for another screen the way the developer buttons do; a screen that refuses to be left
// keeps its Yes and No buttons.
void TFrameWnd::JumpTo(int section, int item)
{
    const bool yes = !BtnYes->isHidden();
    const bool no = !BtnNo->isHidden();
    const int shown = screensShown_;
    ScreenSection = section;
    ScreenItem = item;
    BtnYes->hide();
    BtnNo->hide();
    BtnNext->setEnabled(true);
    ShowScreen();
    if (screensShown_ == shown && ScreenShowing) {
        BtnYes->setVisible(yes);
        BtnNo->setVisible(no);
        UpdateNextVisibility();
    }
}

void TFrameWnd::BtnScanClick()
{
    int section = ScreenSection;
    int item = ScreenItem + 1;
    if (item > 60) {
        if (section < 81) {
            ++section;
            item = 1;
        } else {
            item = 60;
        }
    }
    ScreenSection = section;
    ScreenItem = item;
    ShowScreen();
}

void TFrameWnd::BtnBackClick()
{
    if (ScreenItem <= 1) {
        if (ScreenSection > 0) {
            --ScreenSection;
            ScreenItem = 60;
        }
    } else {
        --ScreenItem;
    }
    ShowScreen();
}

void TFrameWnd::BtnShowPrevClick()
{
    std::string text = "The last 10 screens are: \r\n\r\n";
    int listed = 0;
    for (auto it = ScreenHistory.rbegin(); it != ScreenHistory.rend() && listed < 11; ++it, ++listed)
        text += "\r\n" + std::to_string(*it);
    ShowMessage(text);
}

void TFrameWnd::BtnTagsClick()
{
    if (!tagInspector_) {
        if (!CreateTagInspector)
            return;
        tagInspector_ = CreateTagInspector(window());
        if (!tagInspector_)
            return;
    }
    tagInspector_->show();
    tagInspector_->raise();
    tagInspector_->activateWindow();
}

void TFrameWnd::NavigatorMouseUp(int index)
{
    if (index < 0 || index >= fcOutlookBar1->Count())
        return;
    // The same bar lists the worksheets of an open group under another title.
    if (fcOutlookBar1->Title() != QLatin1String(kNavigatorTitle)) {
        PickWorksheet(index, true);
        return;
    }
    NavigateFromEntry(*this, index);
}
