/*
 * Reads and writes the enciphered data file, and explains failures to the user. ReadDataFile reads
 * the file whole, builds the key from the identity digits, deciphers, loads the fields and sorts
 * any failure into an OpenReport, which OpenFailureText and OpenFailureReason turn into text for
 * OpenDataFile to show. SaveDataFile sets the lodgement lock and bookkeeping fields, stamps the
 * family check, builds and enciphers the plain data, and hands it to ReplaceFile. ReplaceFile
 * writes temporary files, turns the old file into ".BAK" and moves the new one into place by
 * rename. Both paths share run state such as KeyText, FileLoaded, FamilyAnswersReadOnly and
 * DataChanged.
 */
#include "data_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "cipher.h"
#include "data_format.h"
#include "family_check.h"
#include "field_store.h"
#include "prompts.h"
#include "run_state.h"

// Called by RefreshCaption after a read that loaded data; when left empty, nothing is called.
std::function<void()> DataFileCaptionHook;

// --- File system seam ----------------------------------------------------------------------------

int SaveFileOps::CreateTemp(std::string& pathTemplate) { return ::mkostemp(pathTemplate.data(), O_CLOEXEC); }
ssize_t SaveFileOps::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int SaveFileOps::Fsync(int fd) { return ::fsync(fd); }
int SaveFileOps::Rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }

namespace {

// Only the save's temporary-file creation, writes, flushes and renames go through g_ops; reads,
// links and unlinks call the system directly.
SaveFileOps g_realOps;
SaveFileOps* g_ops = &g_realOps;

constexpr int kTagIdentity = 1;
constexpr int kTagFormat = 960;
constexpr int kTagProduct = 1300;
constexpr int kTagSaveLock = 1453;
constexpr int kTagLodgeDate = 1478;
constexpr int kTagLodgeRef = 1479;
constexpr int kTagLodgeTime = 1490;

std::string Reason(int err) { return std::strerror(err); }

// A temporary file that removes itself unless kept.
class TempPath {
public:
    TempPath() = default;
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;
    ~TempPath()
    {
        // ReplaceFile's early returns leave cleanup to this destructor, which closes the
        // descriptor and deletes the file unless Keep was called.
        if (fd >= 0)
            ::close(fd);
        if (!path.empty())
            ::unlink(path.c_str());
    }
    // Closes the descriptor; false (errno set) when the close reports a deferred write error.
    bool Close()
    {
        // fd is cleared before closing, so the destructor never closes it a second time, even when
        // the close fails.
        const int f = fd;
        fd = -1;
        return ::close(f) == 0;
    }
    void Keep() { path.clear(); }

    std::string path;
    int fd = -1;
};

class Fd {
public:
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd;
};

// Returns 0 or errno.
int WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        // Retries on EINTR and continues after partial writes; a write of zero bytes gives EIO
        // rather than looping forever.
        const ssize_t n = g_ops->Write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        data += n;
        size -= std::size_t(n);
    }
    return 0;
}

// Reads a whole file; returns 0 or errno.
template <class Buffer>
int ReadWholeFile(const std::string& name, Buffer& out, std::time_t* modified = nullptr)
{
    // Reads until end of file rather than trusting st_size, which only sizes the reservation.
    Fd f(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0)
        return errno;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (modified)
        *modified = st.st_mtime;
    out.clear();
    out.reserve(std::size_t(st.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        out.insert(out.end(), chunk, chunk + n);
    }
}

// Creates a temporary file named `base` and six characters, holding `bytes`, flushed to the disk. Returns 0 or errno.
int WriteTemp(TempPath& temp, const std::string& base, const std::uint8_t* bytes, std::size_t size)
{
    std::string path = base + "XXXXXX";
    const int fd = g_ops->CreateTemp(path);
    if (fd < 0)
        return errno;
    // Recorded before writing, so any later failure leaves the file to TempPath's destructor to
    // delete.
    temp.path = path;
    temp.fd = fd;
    if (const int err = WriteAll(fd, bytes, size))
        return err;
    // A close failure counts too: it can report a write error deferred past the flush.
    if (g_ops->Fsync(fd) != 0 || !temp.Close())
        return errno;
    return 0;
}

// The names of a save's temporary files beside ".NAME": ".NAME.~new-XXXXXX" (the new file),
// ".NAME.~bak-XXXXXX" (the backup copy) and ".NAME.~new-XXXXXX.old" (the previous ".BAK").
constexpr std::string_view kNewTemp = ".~new-";
constexpr std::string_view kBakTemp = ".~bak-";
constexpr std::string_view kOldSuffix = ".old";
// RemoveStaleTemps strips kNewTemp.size() characters for either prefix, which is right only while
// both prefixes are the same length.
static_assert(kNewTemp.size() == kBakTemp.size());

// Removes what saves of `base` that were killed half-way left behind in `dir`, and nothing else.
void RemoveStaleTemps(const std::string& dir, const std::string& base)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    const std::string prefix = "." + base;
    while (const dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (!n.starts_with(prefix))
            continue;
        n.remove_prefix(prefix.size());
        if (!n.starts_with(kNewTemp) && !n.starts_with(kBakTemp))
            continue;
        n.remove_prefix(kNewTemp.size());
        if (n.ends_with(kOldSuffix))
            n.remove_suffix(kOldSuffix.size());
        // For "ret.dat", ".ret.dat.~new-Ab12Cd" and ".ret.dat.~new-Ab12Cd.old" are removed;
        // ".ret.dat.~new-Ab12", or a name with punctuation in those six places, is not.
        const bool ours = n.size() == 6 && std::all_of(n.begin(), n.end(), [](char c) {
                              return std::isalnum(static_cast<unsigned char>(c));
                          });
        if (ours)
            ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

// Replaces `name` by `bytes` so that a crash at any point leaves the old or the new file, and
// keeps the old one as ".BAK". On failure the file and its ".BAK" are as they were and no
// temporary file remains. Returns 0 or errno; `replaced` tells whether the new file took the
// name before a later step (flushing the folder) failed.
int ReplaceFile(const std::string& name, const std::uint8_t* bytes, std::size_t size, bool& replaced)
{
    replaced = false;
    const std::size_t slash = name.rfind('/');
    // For "a/ret.dat", dir is "a" and hiddenBase is "a/.ret.dat"; for "/ret.dat", dir is "/" and
    // hiddenBase is "/.ret.dat"; for "ret.dat", dir is "." and hiddenBase is "./.ret.dat".
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    const std::string hiddenBase =
        (slash == std::string::npos ? "./" : name.substr(0, slash + 1)) + "." + name.substr(slash + 1);
    const std::string bakName = ChangeFileExt(name, ".BAK");
    RemoveStaleTemps(dir, name.substr(slash + 1));

    TempPath fresh;
    // The new contents are on disk before any named file is touched, so a failure here leaves both
    // files as they were.
    if (const int err = WriteTemp(fresh, hiddenBase + std::string(kNewTemp), bytes, size))
        return err;

    // The current file is read whole to become the new ".BAK"; a missing file only means there is
    // no backup to make.
    std::vector<std::uint8_t> previous;
    bool hadPrevious = true;
    if (const int err = ReadWholeFile(name, previous)) {
        if (err != ENOENT)
            return err;  // a file we cannot read would be replaced without a backup
        hadPrevious = false;
    }
    TempPath backup;
    if (hadPrevious) {
        // The backup is written to a temporary file, so that ".BAK" is only ever replaced by
        // rename.
        if (const int err = WriteTemp(backup, hiddenBase + std::string(kBakTemp), previous.data(), previous.size()))
            return err;
    }

    // Keeps the old ".BAK" reachable until the new file is in place, to put it back on failure.
    TempPath oldBackup;
    bool hadOldBackup = false;
    if (hadPrevious) {
        const std::string keep = fresh.path + std::string(kOldSuffix);
        // A hard link keeps the old ".BAK" contents under the ".old" name; if linking fails,
        // oldBackup stays empty and hadOldBackup records only whether a ".BAK" exists.
        if (::link(bakName.c_str(), keep.c_str()) == 0)
            oldBackup.path = keep;
        hadOldBackup = !oldBackup.path.empty() || ::access(bakName.c_str(), F_OK) == 0;
        if (g_ops->Rename(backup.path, bakName) != 0)
            return errno;
        backup.Keep();
    }
    if (g_ops->Rename(fresh.path, name) != 0) {
        const int err = errno;
        if (hadPrevious) {
            // Puts the old ".BAK" back from its link; when there was none, the new ".BAK" is
            // removed so that none appears.
            if (!oldBackup.path.empty() && ::rename(oldBackup.path.c_str(), bakName.c_str()) == 0)
                oldBackup.Keep();
            else if (!hadOldBackup)
                ::unlink(bakName.c_str());
        }
        return err;
    }
    // oldBackup's destructor now deletes the ".old" link, so the previous ".BAK" contents are
    // dropped only after success.
    fresh.Keep();
    replaced = true;

    Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The folder is flushed so that the renames survive a crash; a failure here still returns an
    // error, with replaced set.
    if (d.fd < 0 || g_ops->Fsync(d.fd) != 0)
        return errno;
    return 0;
}

void WriteDump(const std::string& dump)
{
    Fd f(::open(kDumpFileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (f.fd < 0)
        return;  // a developer aid only
    std::size_t done = 0;
    while (done < dump.size()) {
        const ssize_t n = ::write(f.fd, dump.data() + done, dump.size() - done);
        // Any failed or empty write stops the dump, except one interrupted by EINTR.
        if (n <= 0 && errno != EINTR)
            return;
        if (n > 0)
            done += std::size_t(n);
    }
}

void RemoveStalePlainCopy(const std::string& name)
{
    // Older versions left the deciphered file beside the data file while working.
    ::unlink(ChangeFileExt(name, ".SEC").c_str());
}

void RefreshCaption()
{
    if (DataFileCaptionHook)
        DataFileCaptionHook();
}

}  // namespace

SaveFileOps* SetSaveFileOps(SaveFileOps* ops)
{
    // Returns the substitute in use before, or null when the real operations were in use; passing
    // null restores the real ones.
    SaveFileOps* previous = g_ops == &g_realOps ? nullptr : g_ops;
    g_ops = ops ? ops : &g_realOps;
    return previous;
}

std::string ChangeFileExt(const std::string& name, const std::string& ext)
{
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    // A dot counts only in the last path component: "d.v2/ret" becomes "d.v2/ret.BAK", while
    // "d/ret.dat" becomes "d/ret.BAK".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name + ext;
    return name.substr(0, dot) + ext;
}

bool SaveLockSet() { return GetFieldText(kTagSaveLock) == kSaveLockText; }

namespace {

// Versions of the data file differ in the year of the signature only: "Vorn Return Keeper'YYYY ...".
constexpr std::size_t kSignatureYear = 19;

std::string ShownTime(std::time_t t)
{
    std::tm local{};
    char text[32];
    if (!::localtime_r(&t, &local) || std::strftime(text, sizeof text, "%d/%m/%Y at %H:%M", &local) == 0)
        return {};
    return text;
}

// The signature of a plain file of another version; empty when it is none (a wrong key or damage).
std::string OtherVersion(std::span<const std::uint8_t> plain)
{
    if (plain.size() < kFileSignature.size())
        return {};
    const std::string_view found(reinterpret_cast<const char*>(plain.data()), kFileSignature.size());
    const auto year = found.substr(kSignatureYear, 4);
    // The window must match the current signature in every character but the four year characters,
    // which must all be digits.
    const bool sameElsewhere = found.substr(0, kSignatureYear) == kFileSignature.substr(0, kSignatureYear) &&
                               found.substr(kSignatureYear + 4) == kFileSignature.substr(kSignatureYear + 4);
    if (!sameElsewhere || !std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    std::string version(found);
    // Trailing spaces of the fixed-width signature are trimmed for the message.
    while (!version.empty() && version.back() == ' ')
        version.pop_back();
    return version;
}

std::string ByteWord(std::size_t n) { return n == 1 ? "byte" : "bytes"; }

}  // namespace

std::string OpenFailureReason(const OpenReport& r)
{
    switch (r.code) {
    case kOpenReadToEnd: return {};
    // Three cases by size: 0 bytes; 1 to 7 bytes; or, for example, 13 bytes, which is not a
    // multiple of 8.
    case kOpenInvalidFormat:
        if (r.size == 0)
            return std::string(kInvalidFileFormat) + ": the file is empty, so it is not a tax return file.";
        if (r.size < kCipherBlock)
            return std::string(kInvalidFileFormat) + ": the file holds only " + std::to_string(r.size) + " " +
                   ByteWord(r.size) + ", less than one block of 8, so it is not a tax return file.";
        return std::string(kInvalidFileFormat) + ": its " + std::to_string(r.size) +
               " bytes are not a whole number of blocks of 8, so it is not a tax return file, or it has been cut short.";
    case kOpenBadSignature:
        return "It does not open with this taxpayer's identity: it was saved under another identity, it is not a tax "
               "return file, or it is damaged.";
    case kOpenUnknownVersion:
        return "It was saved by another version of the program (\"" + r.version + "\"), which this version cannot read.";
    case kOpenBadRecord:
        return "The file is damaged or cut short at that point: only the answers before it were read.";
    case kOpenDamagedAnswers:
        return "The family benefit answers in it are damaged: they no longer match the check value written when the "
               "file was last saved" + (r.savedAt.empty() ? std::string() : ", on " + r.savedAt) + ".";
    case ENOENT: return "There is no such file.";
    case EACCES:
    case EPERM: return "You do not have permission to read it.";
    case EISDIR: return "It is a folder, not a file.";
    // detail holds the text of an exception caught while deciphering; otherwise the errno text is
    // used.
    default: return "It could not be read: " + (r.detail.empty() ? Reason(r.code) : r.detail) + ".";
    }
}

std::string OpenFailureText(const std::string& name, const OpenReport& r)
{
    if (r.code == kOpenReadToEnd)
        return {};
    PlainLoadResult load;
    load.badTag = r.badTag;
    load.lastTag = r.lastTag;
    // A bad record gets the loader's own message, built from the tags it reported; every other
    // failure opens with the file name.
    const std::string first = r.code == kOpenBadRecord ? BadRecordMessage(load) : "Unable to open file - " + name;
    return first + "\n" + OpenFailureReason(r);
}

OpenReport ReadDataFile(const std::string& name)
{
    OpenReport report;
    // The key comes from IdentityText when it is set; otherwise, if a file is loaded, from the
    // identity field in its data.
    KeyText = KeyDigits(IdentityText.empty() && FileLoaded ? GetFieldStr(kTagIdentity) : IdentityText);
    // Cleared before reading, so the failures returned below leave it false.
    FileLoaded = false;
    RemoveStalePlainCopy(name);

    std::vector<std::uint8_t> enciphered;
    std::time_t modified = 0;
    if (const int err = ReadWholeFile(name, enciphered, &modified)) {
        report.code = err;
        return report;
    }
    report.size = enciphered.size();

    DecipherResult plain;
    // A failure in the cipher library becomes EIO, with its text kept for the message.
    try {
        const FileKey key = MakeKey(KeyText);
        plain = DecipherBytes(enciphered, key);
    } catch (const std::exception& e) {
        report.code = EIO;
        report.detail = e.what();
        return report;
    }
    if (plain.status == DecipherStatus::InvalidFormat) {
        report.code = kOpenInvalidFormat;
        return report;
    }

    // A bad final block is still loaded from the full blocks before it, with the flag passed to
    // the loader.
    const PlainLoadResult loaded = LoadPlainData(plain.plain, plain.status == DecipherStatus::BadFinalBlock);
    switch (loaded.status) {
    case PlainLoadStatus::BadSignature:
        // A signature that differs only in its year names the version that wrote the file.
        report.version = OtherVersion(plain.plain);
        report.code = report.version.empty() ? kOpenBadSignature : kOpenUnknownVersion;
        // Resets the key, file name, loaded flag and screen position; the caption is not refreshed
        // for this case.
        KeyText.clear();
        CurrentFileName.clear();
        FileLoaded = false;
        ScreenSection = 0;
        ScreenItem = 0;
        return report;
    case PlainLoadStatus::BadRecord:
        report.code = kOpenBadRecord;
        report.badTag = loaded.badTag;
        report.lastTag = loaded.lastTag;
        // A bad record leaves the answers editable; the family check is verified only on a
        // complete load.
        FamilyAnswersReadOnly = false;
        break;
    case PlainLoadStatus::Complete: {
        const FamilyCheckResult check = VerifyFamilyCheck();
        FamilyAnswersReadOnly = check.state == FamilyCheckState::Mismatch;
        if (FamilyAnswersReadOnly) {
            report.code = kOpenDamagedAnswers;
            // The time stored with the check, or failing that, the file's modification time.
            report.savedAt = check.savedAt.empty() ? ShownTime(modified) : check.savedAt;
        }
        break;
    }
    }
    RefreshCaption();
    return report;
}

int OpenDataFile(const std::string& name)
{
    const OpenReport report = ReadDataFile(name);
    // Damaged answers are not shown as an error here; the code is returned for the caller.
    if (report.code != kOpenReadToEnd && report.code != kOpenDamagedAnswers)
        ShowError(OpenFailureText(name, report));
    return report.code;
}

int SaveDataFile(const std::string& name)
{
    // A locked return is not written again, and 0 reports success.
    if (SaveLockSet())
        return 0;
    if (FamilyAnswersReadOnly) {
        // Saving would bless the damaged answers with a new check value.
        ShowError("Unable to save file - " + name + "\n" + kReadOnlyAnswersText);
        return EROFS;
    }
    // A save that writes nothing must not leave the lock set, or the lodged return would never be
    // written.
    const FieldValue lockBefore = FieldRecord(kTagSaveLock);
    // With all three lodgement fields filled, this save writes the lock into the file, and later
    // saves return at the check above while the lock stays.
    if (FieldFilled(kTagLodgeRef) && FieldFilled(kTagLodgeDate) && FieldFilled(kTagLodgeTime)) {
        ClearField(kTagSaveLock);
        SetFieldStr(kTagSaveLock, kSaveLockText);
    }
    if (name.empty()) {
        PutFieldRecord(kTagSaveLock, lockBefore);
        if (DeveloperMode)
            ShowInfo("SaveOpen - Trying to save a file with no name");
        return 0;
    }
    SetFieldStr(kTagProduct, "EI");
    // The key is taken from the identity in the data being saved, so the file opens under that
    // identity.
    KeyText = KeyDigits(GetFieldStr(kTagIdentity));
    SetFieldInt(kTagFormat, 60012);

    std::string dump;
    int err = 0;
    bool replaced = false;
    std::string reason;
    try {
        // Stamped before the plain data is built, so that the new check value goes into the file.
        StampFamilyCheck(std::time(nullptr));
        const SecureBytes plain = BuildPlainData(DeveloperMode ? &dump : nullptr);
        const FileKey key = MakeKey(KeyText);
        const SecureBytes enciphered = EncipherBytes(plain, key);
        // Any deciphered copy left beside the file is removed before the new file is written.
        RemoveStalePlainCopy(name);
        err = ReplaceFile(name, enciphered.data(), enciphered.size(), replaced);
        if (err)
            reason = Reason(err);
    } catch (const std::exception& e) {
        err = EIO;
        reason = e.what();
    }
    if (DeveloperMode)
        WriteDump(dump);
    // The dump holds plain field values and is wiped whether or not it was written.
    WipeBytes(dump.data(), dump.size());

    if (err) {
        // Once the new file has taken the name, it holds the lock, so the lock stays set in
        // memory; otherwise the previous lock is put back.
        if (!replaced)
            PutFieldRecord(kTagSaveLock, lockBefore);
        // The data still counts as changed, even when only the folder flush failed.
        DataChanged = true;
        ShowError("Unable to save file - " + name + " (" + reason + ")");
        return err;
    }
    DataChanged = false;
    return 0;
}
