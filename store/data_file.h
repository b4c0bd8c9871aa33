// Opening the taxpayer's data file into the store and saving the store back. The file is only
// ever deciphered and enciphered in memory; a save replaces the file atomically and keeps the
// previous version as ".BAK", so a crash or a failed write never loses either.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

// Results of OpenDataFile besides the operating system's error number of reading the file.
constexpr int kOpenReadToEnd = -1;
constexpr int kOpenBadSignature = 6004;    // wrong identity, or not a data file
constexpr int kOpenBadRecord = 6005;       // damaged from some record on; the records before it are loaded
constexpr int kOpenInvalidFormat = 6006;   // not a whole number of cipher blocks
constexpr int kOpenUnknownVersion = 6007;  // a data file of another version of the program
constexpr int kOpenDamagedAnswers = 6008;  // read to the end, but the family benefit answers fail their check

// What an open found: enough to tell the user why a file did not open.
struct OpenReport {
    int code = kOpenReadToEnd;
    std::string detail;     // the failure's own words where the system gave some
    std::size_t size = 0;   // bytes in the file
    int badTag = 0;         // kOpenBadRecord: the damaged record's tag and the last one loaded
    int lastTag = 0;
    std::string version;    // kOpenUnknownVersion: the signature found
    std::string savedAt;    // kOpenDamagedAnswers: when the file was last saved
};

// The reason a file did not open, for a second line under the first: empty for a file that opened
// whole (kOpenReadToEnd).
std::string OpenFailureReason(const OpenReport& report);
// The whole message: "Unable to open file - NAME" (or, for a damaged record, "Error reading file,
// field tag = T last tag = L") and the reason on a second line; empty for a file that opened whole.
std::string OpenFailureText(const std::string& name, const OpenReport& report);

// Refused saves while the damaged answers are open for reading only.
constexpr const char* kReadOnlyAnswersText =
    "The family benefit answers of this file are damaged and were opened read-only: nothing is saved over the file.";

// Tag 1453 holds this once the file has been saved with its lodgment details.
constexpr const char* kSaveLockText = "999999999";
// The developer-mode dump, written to the current folder beside each save.
constexpr const char* kDumpFileName = "TEST.TXT";

// Called after a file has been loaded, so the main window can show its name; empty until the
// main window exists.
extern std::function<void()> DataFileCaptionHook;

// Loads `name` into the store, the history and the screen position, telling no one: the report
// says what happened. A file whose family benefit answers fail their check is loaded whole and
// FamilyAnswersReadOnly is set; every load clears it otherwise.
OpenReport ReadDataFile(const std::string& name);

// ReadDataFile, telling the user of any failure but damaged family benefit answers, which are the
// caller's to explain (it may offer the backup). Returns the report's code.
int OpenDataFile(const std::string& name);

// Writes the store to `name`, with the check value of the family benefit answers (not while the save
// lock is set; nothing for an empty name; refused while FamilyAnswersReadOnly is set).
// Returns 0 when written or skipped, otherwise the operating system's error number, after telling
// the user; the file and its ".BAK" then stay as they were and DataChanged stays set.
int SaveDataFile(const std::string& name);

// True when tag 1453 holds the save lock: saves write nothing.
bool SaveLockSet();

// `name` with the extension of its last path component replaced (or added): "a/b.tax" -> "a/b.BAK".
std::string ChangeFileExt(const std::string& name, const std::string& ext);

// The file system calls of a save that can fail, replaceable so tests can make any of them fail
// (at any byte of any write). Each behaves like its POSIX namesake: -1 and errno on failure.
class SaveFileOps {
public:
    virtual ~SaveFileOps() = default;
    // mkostemp: replaces the trailing XXXXXX of `pathTemplate`; creates the file with mode 0600.
    virtual int CreateTemp(std::string& pathTemplate);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
};

// Installs `ops` (not owned); nullptr restores the real calls. Returns the previous one.
SaveFileOps* SetSaveFileOps(SaveFileOps* ops);
