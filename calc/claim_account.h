// "How your claim is assessed": the family profile put into words for the taxpayer. Each period
// of the profile with the claimant's and partner's situation, the family income used, each child
// counted (age band, care) and each child not counted with the reason, and the maintenance spread
// over its periods. Who counted on which day comes from the profile builder's trace; the page only
// words what the engine decided.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kClaimAccountTitle = "How your claim is assessed";

// Texts are Windows-1252, as the store holds names.
struct AccountSection {
    std::string heading;
    std::vector<std::string> lines;
};

struct ClaimAccount {
    std::string intro;
    std::vector<AccountSection> sections;
};

// How prose names a person from the display name that the screens build for tables and lists
// ("Kim Nguyen (314 159 262)", "Lily  Nguyen (03/09/1998)"): the names with one blank between
// them, and the bracketed identifier only when another of `everyone` reads the same without it,
// as ", born 03/09/1998", ", tax file number 314 159 262" or ", exempt from quoting a tax file
// number". The subject form closes that clause with a comma ("Lily Nguyen, born 03/09/1998, is
// counted"); the possessive one puts it in brackets ("Kim Nguyen's (tax file number ...)").
enum class SpokenForm { Name, Subject, Possessive };
std::string SpokenName(const std::string& display, const std::vector<std::string>& everyone,
                       SpokenForm form = SpokenForm::Name);

// Reads the store; writes nothing. A spouse whose income details are incomplete is said so in
// the account; the maintenance spreading may still report it once, as every engine run does.
ClaimAccount BuildClaimAccount();

// The title, the intro, and each section as its heading followed by its lines indented.
std::string ClaimAccountText(const ClaimAccount& account);
// The same as an HTML page body (Windows-1252 text, user data escaped).
std::string ClaimAccountHtml(const ClaimAccount& account);
