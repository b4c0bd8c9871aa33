// Carries the personalised text to the labels. Label texts are Unicode, the store's names
// Windows-1252: characters without a Windows-1252 code cannot belong to a placeholder, so they
// stand aside as NUL markers while the text is replaced and come back in order afterwards.
#include <QLabel>
#include <QStringList>

#include <string>
#include <vector>

#include "personalise.h"
#include "text_label.h"
#include "win1252.h"

namespace {

QString Personalised(const QString& text, PersonRole role)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    std::vector<QChar> asideChars;
    for (const QChar c : text) {
        const std::optional<unsigned char> code = CharToWin1252(c);
        if (code && *code != 0) {
            bytes += static_cast<char>(*code);
        } else {
            bytes += '\0';
            asideChars.push_back(c);
        }
    }
    // Neither placeholders nor names hold NUL, so the markers keep their order.
    const std::string replaced = PersonaliseText(bytes, role);
    QString out;
    out.reserve(static_cast<qsizetype>(replaced.size()));
    std::size_t aside = 0;
    for (const char c : replaced) {
        if (c == '\0')
            out += aside < asideChars.size() ? asideChars[aside++] : QChar();
        else
            out += Win1252ToChar(static_cast<unsigned char>(c));
    }
    return out;
}

void Personalise(TTextLbl* label, PersonRole role)
{
    if (!label)
        return;
    // The caption is all lines together: "first occurrence" means the first in the whole text.
    const QString caption = label->Text().join(QLatin1Char('\n'));
    const QString changed = Personalised(caption, role);
    if (changed != caption)
        label->SetText(changed.split(QLatin1Char('\n')));
}

void Personalise(QLabel* label, PersonRole role)
{
    if (!label)
        return;
    const QString caption = label->text();
    const QString changed = Personalised(caption, role);
    if (changed != caption)
        label->setText(changed);
}

}  // namespace

void PersonaliseForDependant(TTextLbl* label) { Personalise(label, PersonRole::Dependant); }
void PersonaliseForSpouse(TTextLbl* label) { Personalise(label, PersonRole::Spouse); }
void PersonaliseForClaimant(TTextLbl* label) { Personalise(label, PersonRole::Claimant); }
void PersonaliseForDependant(QLabel* label) { Personalise(label, PersonRole::Dependant); }
void PersonaliseForSpouse(QLabel* label) { Personalise(label, PersonRole::Spouse); }
void PersonaliseForClaimant(QLabel* label) { Personalise(label, PersonRole::Claimant); }
