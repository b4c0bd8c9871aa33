#include "run_state.h"

#include <openssl/crypto.h>

std::string DataFileName;
std::string CurrentFileName;
std::string IdentityText;
std::string KeyText;
bool FileLoaded = false;
int ScreenSection = 0;
int ScreenItem = 0;
bool FamilyAnswersReadOnly = false;

namespace {
// The identity and the key made from it are the taxpayer's: wiped, not merely dropped.
void Wipe(std::string& text)
{
    OPENSSL_cleanse(text.data(), text.size());
    text.clear();
    text.shrink_to_fit();
}
}  // namespace

void ResetRunState()
{
    DataFileName.clear();
    CurrentFileName.clear();
    Wipe(IdentityText);
    Wipe(KeyText);
    FileLoaded = false;
    ScreenSection = 0;
    ScreenItem = 0;
    FamilyAnswersReadOnly = false;
}
