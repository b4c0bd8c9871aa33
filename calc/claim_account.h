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

// Reads the store; writes nothing. A spouse whose income details are incomplete is said so in
// the account; the maintenance spreading may still report it once, as every engine run does.
ClaimAccount BuildClaimAccount();

// The title, the intro, and each section as its heading followed by its lines indented.
std::string ClaimAccountText(const ClaimAccount& account);
// The same as an HTML page body (Windows-1252 text, user data escaped).
std::string ClaimAccountHtml(const ClaimAccount& account);
