#include "client_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <exception>

#include "cipher.h"
#include "claim_facts.h"
#include "claim_validation.h"
#include "cp1252_utf8.h"
#include "data_file.h"
#include "data_format.h"
#include "engine_types.h"
#include "family_check.h"
#include "field_store.h"
#include "run_state.h"

namespace {

struct StateWords {
    ClientState state;
    const char* words;
};
constexpr StateWords kStateWords[] = {
    {ClientState::Complete, "complete"},       {ClientState::ToDo, "to do"},
    {ClientState::NoClaim, "no claim"},        {ClientState::CannotOpen, "cannot open"},
    {ClientState::Locked, "locked/lodged"},    {ClientState::BadLine, "bad list line"},
};

struct ReasonWords {
    OpenReason reason;
    const char* words;
};
constexpr ReasonWords kReasonWords[] = {
    {OpenReason::Missing, "missing"},
    {OpenReason::Unreadable, "unreadable"},
    {OpenReason::NotAReturnFile, "not a return file"},
    {OpenReason::WrongIdentityOrDamaged, "wrong identity or damaged"},
    {OpenReason::Damaged, "damaged"},
};

constexpr int kTagNeverResident = 1267;
// The exits of the opening screens that end the claim: the next section, and the permanent
// departure before the year.
constexpr int kExitNextSection = 8001;
constexpr int kExitDeparted = 7901;
constexpr int kScreenBase = 7800;  // the screens of the warnings' items

// The access time of a client's file is theirs too, where the file system lets us keep it.
int OpenForReading(const std::string& path)
{
    // Without blocking: a pipe named in the list would otherwise hold its worker for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOATIME);
    if (fd >= 0 || errno != EPERM) return fd;
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// Far beyond any return; a larger file is not read into memory.
constexpr off_t kLargestReturnFile = 64 << 20;

// Returns 0, errno, or kOpenInvalidFormat for what cannot be a return file (a device, a pipe, a
// file far too large).
int ReadOpenFile(int fd, std::vector<std::uint8_t>& out)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode) || st.st_size > kLargestReturnFile) return kOpenInvalidFormat;
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        out.insert(out.end(), chunk, chunk + n);
    }
}

int ReadAll(const std::string& path, std::vector<std::uint8_t>& out)
{
    const int fd = OpenForReading(path);
    if (fd < 0) return errno;
    const int err = ReadOpenFile(fd, out);
    ::close(fd);
    return err;
}

std::string SavedText(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    std::tm local {};
    if (!::localtime_r(&st.st_mtime, &local)) return {};
    char text[32];
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) ? text : std::string();
}

bool MakesNoClaim()
{
    if (FieldChecked(kTagNeverResident)) return true;
    const int position = ScreenSection * 100 + ScreenItem;
    return (position == kExitNextSection || position == kExitDeparted) && !WorksheetHasRows(groups::kDependants);
}

// Items whose row is a dependant's index.
bool RowIsDependant(int item) { return item == 27 || item == 30 || item == 32; }

// The part of each entered maintenance amount that falls in the income year, spread evenly over
// its period. The engine's own attribution runs day by day over every payer and would cost more
// than the whole claim check; this is what the practice reads at a glance.
long double MaintenanceInYear(const std::vector<MaintenanceRow>& rows)
{
    long double total = 0;
    for (const MaintenanceRow& row : rows) {
        if (!row.period.start || !row.period.end || *row.period.end < *row.period.start) continue;
        const int first = std::max(*row.period.start, kIncomeYearFirstDay);
        const int last = std::min(*row.period.end, kIncomeYearLastDay);
        if (last < first) continue;
        total += row.amount * (last - first + 1) / (*row.period.end - *row.period.start + 1);
    }
    return total;
}

ClientHoldings Holdings(EngineContext& ctx)
{
    ClientHoldings h;
    h.spouses = ctx.SpouseCount();
    h.children = ctx.DependantCount();
    const auto claimant = ctx.Claimant();
    for (const std::string& payer : claimant->payers) {
        if (payer.find_first_not_of(' ') != std::string::npos) ++h.payers;
    }
    long double maintenance = MaintenanceInYear(claimant->nonCapitalised) + MaintenanceInYear(claimant->capitalised);
    for (int s = 0; s < h.spouses; ++s) {
        const auto spouse = ctx.Spouse(s);
        maintenance += MaintenanceInYear(spouse->nonCapitalised) + MaintenanceInYear(spouse->capitalised);
    }
    for (int d = 0; d < h.children; ++d) {
        const auto dependant = ctx.Dependant(d);
        maintenance += MaintenanceInYear(dependant->nonCapitalised) + MaintenanceInYear(dependant->capitalised);
    }
    h.maintenance = RoundCents(maintenance);
    return h;
}

}  // namespace

const char* ClientStateWords(ClientState state)
{
    for (const StateWords& w : kStateWords) {
        if (w.state == state) return w.words;
    }
    return "";
}

const char* OpenReasonWords(OpenReason reason)
{
    for (const ReasonWords& w : kReasonWords) {
        if (w.reason == reason) return w.words;
    }
    return "";
}

OpenReason ClientOpenReason(int openResult)
{
    switch (openResult) {
    case ENOENT:
    case ENOTDIR: return OpenReason::Missing;
    case EISDIR:
    case kOpenInvalidFormat: return OpenReason::NotAReturnFile;
    // The key of another identity deciphers to bytes that fail the signature, as damage there does.
    case kOpenBadSignature: return OpenReason::WrongIdentityOrDamaged;
    // The signature matched, so the key was right: a record further on is broken.
    case kOpenBadRecord:
    case kOpenDamagedAnswers: return OpenReason::Damaged;
    default: return OpenReason::Unreadable;
    }
}

int OpenClientFileReadOnly(const std::string& path)
{
    KeyText = KeyDigits(IdentityText);
    FileLoaded = false;
    std::vector<std::uint8_t> enciphered;
    if (const int err = ReadAll(path, enciphered)) return err;
    DecipherResult plain;
    try {
        plain = DecipherBytes(enciphered, MakeKey(KeyText));
    } catch (const std::exception&) {
        return EIO;
    }
    if (plain.status == DecipherStatus::InvalidFormat) return kOpenInvalidFormat;
    switch (LoadPlainData(plain.plain, plain.status == DecipherStatus::BadFinalBlock).status) {
    case PlainLoadStatus::BadSignature: return kOpenBadSignature;
    case PlainLoadStatus::BadRecord: return kOpenBadRecord;
    case PlainLoadStatus::Complete: break;
    }
    // Whole, but the family benefit answers differ from those their check value was made of.
    if (VerifyFamilyCheck().state == FamilyCheckState::Mismatch) return kOpenDamagedAnswers;
    return kOpenReadToEnd;
}

ClientResult CheckClient(const std::string& path, const std::string& identity)
{
    CreateFieldStore();
    ResetRunState();
    ScreenHistory.clear();
    IdentityText = identity;

    ClientResult result;
    result.saved = SavedText(path);
    if (const int opened = OpenClientFileReadOnly(path); opened != kOpenReadToEnd) {
        result.state = ClientState::CannotOpen;
        result.reason = OpenReasonWords(ClientOpenReason(opened));
        return result;
    }

    EngineOperation op;  // the check and the holdings read the store once
    EngineContext& ctx = op.Context();
    result.holdings = Holdings(ctx);
    if (SaveLockSet() || IsLodged()) {
        result.state = ClientState::Locked;
        return result;
    }
    if (MakesNoClaim()) {
        result.state = ClientState::NoClaim;
        return result;
    }
    FieldList lines;
    const bool valid = ValidateClaim(lines);
    for (const Warning& w : WarningsFromLines(lines)) {
        ClientWarning warning{kScreenBase + w.item, Cp1252ToUtf8(w.text), {}};
        if (RowIsDependant(w.item) && w.row >= 0 && w.row < ctx.DependantCount())
            warning.person = Cp1252ToUtf8(ctx.Dependant(w.row)->name);
        result.warnings.push_back(std::move(warning));
    }
    result.state = valid && result.warnings.empty() ? ClientState::Complete : ClientState::ToDo;
    return result;
}

nlohmann::json ClientResultToJson(const ClientResult& result)
{
    nlohmann::json json{{"state", static_cast<int>(result.state)}, {"reason", result.reason}, {"saved", result.saved}};
    nlohmann::json warnings = nlohmann::json::array();
    for (const ClientWarning& w : result.warnings)
        warnings.push_back({{"screen", w.screen}, {"text", w.text}, {"person", w.person}});
    json["warnings"] = std::move(warnings);
    if (const auto& h = result.holdings) {
        json["holdings"] = {{"spouses", h->spouses},
                            {"children", h->children},
                            {"payers", h->payers},
                            {"maintenance", static_cast<double>(h->maintenance)}};
    }
    return json;
}

std::optional<ClientResult> ClientResultFromJson(const nlohmann::json& json)
{
    try {
        ClientResult r;
        const int state = json.at("state").get<int>();
        if (state < 0 || state > static_cast<int>(ClientState::BadLine)) return std::nullopt;
        r.state = static_cast<ClientState>(state);
        r.reason = json.at("reason").get<std::string>();
        r.saved = json.at("saved").get<std::string>();
        for (const auto& w : json.at("warnings"))
            r.warnings.push_back({w.at("screen").get<int>(), w.at("text").get<std::string>(), w.at("person").get<std::string>()});
        if (json.contains("holdings")) {
            const auto& h = json.at("holdings");
            r.holdings = ClientHoldings{h.at("spouses").get<int>(), h.at("children").get<int>(), h.at("payers").get<int>(),
                                        static_cast<long double>(h.at("maintenance").get<double>())};
        }
        return r;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}
