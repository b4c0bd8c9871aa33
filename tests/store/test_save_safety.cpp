// A save that fails at any point, or a process killed while saving, leaves the data file and its
// ".BAK" readable and as they were, and never leaves deciphered data on the disk.
#include "data_file_fixture.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

using namespace testdata;

namespace {

constexpr const char* kIdentity = "555 123 456";

// Fails one chosen call, or the write that reaches byte `failAt` of everything a save writes.
// Flushes are not passed on: durability is not what these tests observe, and they stay fast.
class FailingOps : public SaveFileOps {
public:
    long long failAt = -1;
    std::string failCall;  // "create", "fsync" or "rename"
    int failNumber = 0;    // which call of that kind, from 1
    int failErrno = EIO;

    long long written = 0;
    int creates = 0, fsyncs = 0, renames = 0;

    void Reset()
    {
        written = 0;
        creates = fsyncs = renames = 0;
    }

    int CreateTemp(std::string& pathTemplate) override
    {
        if (Fails("create", ++creates))
            return -1;
        return SaveFileOps::CreateTemp(pathTemplate);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override
    {
        if (failAt >= 0 && written + static_cast<long long>(size) > failAt) {
            size = static_cast<std::size_t>(failAt - written);
            if (size == 0) {
                errno = failErrno;
                return -1;
            }
        }
        const ssize_t n = SaveFileOps::Write(fd, data, size);
        if (n > 0)
            written += n;
        return n;
    }
    int Fsync(int) override { return Fails("fsync", ++fsyncs) ? -1 : 0; }
    int Rename(const std::string& from, const std::string& to) override
    {
        if (Fails("rename", ++renames))
            return -1;
        return SaveFileOps::Rename(from, to);
    }

private:
    bool Fails(const char* call, int number)
    {
        if (failCall != call || failNumber != number)
            return false;
        errno = failErrno;
        return true;
    }
};

class SaveSafety : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        file_ = Path("A.TAX");
        bak_ = Path("A.BAK");
    }

    // The data file holds version 2 and its ".BAK" version 1; the store holds version 3.
    void SaveTwoVersions()
    {
        FillSampleStore(kIdentity);
        ASSERT_EQ(SaveDataFile(file_), 0);
        SetFieldStr(300, "Second");
        ASSERT_EQ(SaveDataFile(file_), 0);
        data_ = ReadBytes(file_);
        bakData_ = ReadBytes(bak_);
        inode_ = Inode(file_);
        bakInode_ = Inode(bak_);
        SetFieldStr(300, "Third, and a longer text than before");
    }

    void ExpectUnchanged()
    {
        EXPECT_EQ(ReadBytes(file_), data_);
        EXPECT_EQ(ReadBytes(bak_), bakData_);
        EXPECT_EQ(Inode(file_), inode_);
        EXPECT_EQ(Inode(bak_), bakInode_);
        EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"A.BAK", "A.TAX"}));
    }

    // Runs a save that must fail with `err`, checking the report and DataChanged.
    void ExpectFailedSave(int err)
    {
        prompts_.Clear();
        prompts_.Expect(PromptAnswer::Ok);
        DataChanged = false;
        EXPECT_EQ(SaveDataFile(file_), err);
        EXPECT_EQ(OnlyMessage(), "Unable to save file - " + file_ + " (" + std::strerror(err) + ")");
        EXPECT_TRUE(DataChanged);
    }

    std::string OpenedText(const std::string& path)
    {
        CreateFieldStore();
        IdentityText = kIdentity;
        EXPECT_EQ(OpenDataFile(path), kOpenReadToEnd) << path;
        return GetFieldStr(300);
    }

    std::string file_, bak_;
    Bytes data_, bakData_;
    ino_t inode_ = 0, bakInode_ = 0;
};

TEST_F(SaveSafety, BackupModesAndNames)
{
    const mode_t oldMask = ::umask(0);
    SaveTwoVersions();
    ::umask(oldMask);
    EXPECT_EQ(Mode(file_), 0600u);
    EXPECT_EQ(Mode(bak_), 0600u);
    EXPECT_EQ(OpenedText(bak_), "Smith");
    EXPECT_EQ(OpenedText(file_), "Second");

    const std::pair<const char*, const char*> names[] = {
        {"a/b.tax", "a/b.BAK"}, {"a.b/c", "a.b/c.BAK"}, {"c", "c.BAK"}, {"/x/y.z.TAX", "/x/y.z.BAK"}};
    for (const auto& [name, bak] : names)
        EXPECT_EQ(ChangeFileExt(name, ".BAK"), bak);
}

TEST_F(SaveSafety, WriteFailureAtEveryByte)
{
    SaveTwoVersions();
    FailingOps ops;
    SetSaveFileOps(&ops);
    ops.failErrno = ENOSPC;
    long long offset = 0;
    for (;; ++offset) {
        SCOPED_TRACE("failing at byte " + std::to_string(offset));
        ops.Reset();
        ops.failAt = offset;
        prompts_.Clear();
        prompts_.Expect(PromptAnswer::Ok);
        DataChanged = false;
        const int result = SaveDataFile(file_);
        if (result == 0) {
            EXPECT_EQ(prompts_.Withdraw(), 1u) << "a save that succeeded reported something";
            break;
        }
        EXPECT_EQ(result, ENOSPC);
        EXPECT_EQ(OnlyMessage(), "Unable to save file - " + file_ + " (No space left on device)");
        EXPECT_TRUE(DataChanged);
        ExpectUnchanged();
        ASSERT_LT(offset, 100000);
    }
    // Every byte of the new file and of the backup copy went through a failing write once.
    EXPECT_EQ(static_cast<std::size_t>(offset), ReadBytes(file_).size() + data_.size());
    EXPECT_EQ(ReadBytes(bak_), data_);
    SetSaveFileOps(nullptr);
    EXPECT_EQ(OpenedText(file_), "Third, and a longer text than before");
}

TEST_F(SaveSafety, FailureOfEachOtherStep)
{
    struct Case {
        const char* name;
        const char* call;
        int number;
        int err;
    };
    const Case cases[] = {
        {"read-only folder", "create", 1, EROFS},
        {"no room for the backup copy", "create", 2, ENOSPC},
        {"flushing the new file", "fsync", 1, EIO},
        {"flushing the backup copy", "fsync", 2, EIO},
        {"renaming the backup", "rename", 1, EACCES},
        {"renaming the new file", "rename", 2, EBUSY},
    };
    SaveTwoVersions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingOps ops;
        ops.failCall = c.call;
        ops.failNumber = c.number;
        ops.failErrno = c.err;
        SetSaveFileOps(&ops);
        ExpectFailedSave(c.err);
        ExpectUnchanged();
        SetSaveFileOps(nullptr);
    }
}

TEST_F(SaveSafety, FailedRenameLeavesNoNewBackupWhereThereWasNone)
{
    FillSampleStore(kIdentity);
    ASSERT_EQ(SaveDataFile(file_), 0);
    const Bytes only = ReadBytes(file_);
    FailingOps ops;
    ops.failCall = "rename";
    ops.failNumber = 2;
    SetSaveFileOps(&ops);
    ExpectFailedSave(EIO);
    EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"A.TAX"});
    EXPECT_EQ(ReadBytes(file_), only);
}

TEST_F(SaveSafety, UnflushedFolderIsReportedAlthoughTheFileIsInPlace)
{
    SaveTwoVersions();
    FailingOps ops;
    ops.failCall = "fsync";
    ops.failNumber = 3;
    SetSaveFileOps(&ops);
    ExpectFailedSave(EIO);
    SetSaveFileOps(nullptr);
    EXPECT_EQ(OpenedText(file_), "Third, and a longer text than before");
    EXPECT_EQ(ReadBytes(bak_), data_);
}

TEST_F(SaveSafety, RealFailuresOfTheSystem)
{
    // A folder that cannot hold files: the data file's folder is a regular file.
    FillSampleStore(kIdentity);
    WriteBytes(Path("plain"), {1});
    file_ = Path("plain/A.TAX");
    ExpectFailedSave(ENOTDIR);
    EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"plain"});
    std::filesystem::remove(Path("plain"));

    // A disk that fills up: the file size limit makes the kernel refuse the writes.
    file_ = Path("A.TAX");
    SaveTwoVersions();
    prompts_.Clear();
    prompts_.Expect(PromptAnswer::Ok);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        DataChanged = false;
        const int result = SaveDataFile(file_);
        const bool reported = prompts_.Shown().size() == 1 &&
                              prompts_.Shown()[0].text == "Unable to save file - " + file_ + " (File too large)";
        ::_exit(result == EFBIG && reported && DataChanged ? 0 : 1);
    }
    EXPECT_EQ(prompts_.Withdraw(), 1u);  // the child answered with its own copy
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ExpectUnchanged();
}

TEST_F(SaveSafety, FailedLodgmentSaveDoesNotLockTheStore)
{
    FillSampleStore(kIdentity);
    SetFieldStr(1478, "12/10/2003");
    SetFieldStr(1490, "10:15");
    SetFieldStr(1479, "12345");
    FailingOps ops;
    ops.failCall = "create";
    ops.failNumber = 1;
    SetSaveFileOps(&ops);
    ExpectFailedSave(EIO);
    EXPECT_FALSE(SaveLockSet());
    SetSaveFileOps(nullptr);
    ASSERT_EQ(SaveDataFile(file_), 0);
    EXPECT_TRUE(SaveLockSet());
    CreateFieldStore();
    ASSERT_EQ(OpenDataFile(file_), kOpenReadToEnd);
    EXPECT_EQ(GetFieldStr(1453), kSaveLockText);
}

// --- Killed while saving --------------------------------------------------------------------------

// Version n (from 1) of the store: every value derives from n, so a mix of two versions shows.
void SetVersion(int n)
{
    SetFieldInt(500, n);
    SetFieldStr(501, "version " + std::to_string(n) + std::string(std::size_t(n % 40), '*'));
    FieldList lines;
    for (int i = 0; i < n % 9; ++i)
        lines.push_back("line " + std::to_string(n) + "." + std::to_string(i));
    SetFieldLst(502, lines);
}

// The version the file holds; -1 when it does not open or is not one whole version.
int VersionIn(const std::string& path)
{
    CreateFieldStore();
    IdentityText = kIdentity;
    if (OpenDataFile(path) != kOpenReadToEnd)
        return -1;
    const int n = static_cast<int>(GetFieldInt(500));
    const auto lines = GetFieldLst(502);
    const std::vector<FieldValue> loaded = Snapshot();
    CreateFieldStore();
    SetFieldStr(1, kIdentity);
    SetVersion(n);
    SetFieldStr(1300, "EI");
    SetFieldInt(960, 60012);
    bool same = true;
    for (int tag : {1, 500, 501, 960, 1300})
        same = same && loaded[std::size_t(tag - 1)] == FieldRecord(tag);
    same = same && (n % 9 == 0 ? !lines || lines->empty() : lines == GetFieldLst(502));
    return same ? n : -1;
}

TEST_F(SaveSafety, KilledWhileSaving)
{
    IdentityText = kIdentity;
    SetFieldStr(1, kIdentity);
    SetVersion(1);
    ASSERT_EQ(SaveDataFile(file_), 0);
    SetVersion(2);
    ASSERT_EQ(SaveDataFile(file_), 0);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int last = 2;
    // Forty kills at random moments; on a loaded machine the child may not finish a save within
    // them, so the kills go on (up to ten times as many) until one has.
    for (int kill = 0; kill < 40 || (last <= 2 && kill < 400); ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CreateFieldStore();
            SetFieldStr(1, kIdentity);
            for (int n = last + 1;; ++n) {
                SetVersion(n);
                if (SaveDataFile(file_) != 0)
                    ::_exit(2);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 8000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child failed";

        const int now = VersionIn(file_);
        const int backup = VersionIn(bak_);
        ASSERT_GE(now, last) << "after kill " << kill;
        ASSERT_GE(backup, 1) << "after kill " << kill;
        EXPECT_LE(backup, now);
        for (const std::string& name : FilesIn(dir_)) {
            EXPECT_NE(name.size() >= 4 ? name.substr(name.size() - 4) : name, ".SEC");
            const Bytes content = ReadBytes(Path(name));
            EXPECT_EQ(std::search(content.begin(), content.end(), kSignature.begin(), kSignature.end()),
                      content.end())
                << name << " holds deciphered data";
        }
        last = now;
    }
    EXPECT_GT(last, 2) << "no save completed between the kills";

    // The next save clears away what the killed saves left behind, and nothing else.
    WriteBytes(Path(".A.TAX.backup"), {1});
    WriteBytes(Path(".A.TAX.~new-abc"), {1});
    WriteBytes(Path(".B.TAX.~new-abcdef"), {1});
    CreateFieldStore();
    SetFieldStr(1, kIdentity);
    SetVersion(last + 1);
    ASSERT_EQ(SaveDataFile(file_), 0);
    EXPECT_EQ(FilesIn(dir_),
              (std::vector<std::string>{".A.TAX.backup", ".A.TAX.~new-abc", ".B.TAX.~new-abcdef", "A.BAK", "A.TAX"}));
}

}  // namespace
