// Open and save of a large data file, and the cipher beside the same calls of the cipher library.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cipher.h"
#include "data_file.h"
#include "data_format.h"
#include "family_check.h"
#include "field_store.h"
#include "prompts.h"
#include "run_state.h"

namespace {

constexpr const char* kIdentity = "123 456 782";

bool IsWorksheetField(int tag) { return (tag >= 710 && tag <= 750) || (tag >= 1100 && tag <= 1200); }

FieldValue Number(TDataType type, long double v)
{
    FieldValue f;
    f.type = type;
    f.bytes = ExtendedToBytes(v);
    return f;
}

FieldValue Small(const std::string& s)
{
    FieldValue f;
    f.type = dtSmallStr;
    f.bytes[0] = static_cast<std::uint8_t>(s.size());
    std::copy(s.begin(), s.end(), f.bytes.begin() + 1);
    return f;
}

FieldValue Text(const std::string& s)
{
    FieldValue f;
    f.type = dtString;
    f.text = s;
    return f;
}

FieldValue Lines(int rows, int columns, int seed)
{
    FieldValue f;
    f.type = dtList;
    f.list.emplace();
    for (int r = 0; r < rows; ++r) {
        f.list->push_back("01/07/2002");
        f.list->push_back("30/06/2003");
        for (int c = 2; c < columns; ++c)
            f.list->push_back(std::to_string(seed * 100 + r * 10 + c));
    }
    return f;
}

FieldValue Checked()
{
    FieldValue f;
    f.type = dtCheckbox;
    f.bytes[0] = 1;
    return f;
}

// One worksheet: its name, forty answers of every kind and ten tables.
void AddWorksheet(std::vector<WorksheetRow>& rows, int number)
{
    auto add = [&](int tag, FieldValue v) { rows.push_back({static_cast<std::int16_t>(number), tag, std::move(v)}); };
    add(710, Text("Worksheet No " + std::to_string(number) + " of the family"));
    for (int tag = 711; tag <= 749; ++tag) {
        switch (tag % 4) {
        case 0: add(tag, Small("01/07/02")); break;
        case 1: add(tag, Number(dtCurrency, tag * 10.5L)); break;
        case 2: add(tag, Checked()); break;
        default: add(tag, Text("An answer of the worksheet for tag " + std::to_string(tag))); break;
        }
    }
    for (int tag = 1100; tag < 1110; ++tag)
        add(tag, Lines(6, 4, tag));
}

// Every tag of 1..1999 filled with a value of a plausible type, three spouse and eight dependant
// worksheets, a screen history.
void BuildLargeStore()
{
    CreateFieldStore();
    IdentityText = kIdentity;
    for (int tag = kMinFieldTag; tag <= kMaxFieldTag; ++tag) {
        // The lodgment tags stay empty: a lodged file is saved once and then never again.
        if (tag == 1 || IsWorksheetField(tag) || tag == 1453 || tag == 1478 || tag == 1479 || tag == 1490)
            continue;
        switch (tag % 7) {
        case 0: PutFieldRecord(tag, Number(dtCurrency, tag * 1.25L)); break;
        case 1: PutFieldRecord(tag, Number(dtCurrencyCnt, tag * 0.01L)); break;
        case 2: PutFieldRecord(tag, Number(dtNumeric, tag)); break;
        case 3: PutFieldRecord(tag, Small(std::to_string(tag))); break;
        case 4: PutFieldRecord(tag, Text("The answer held in tag " + std::to_string(tag))); break;
        case 5: PutFieldRecord(tag, Checked()); break;
        default: PutFieldRecord(tag, Lines(3, 3, tag)); break;
        }
    }
    PutFieldRecord(1, Text(kIdentity));
    for (const auto& [group, count] : {std::pair{19, 3}, std::pair{22, 8}}) {
        FieldValue ws;
        ws.type = dtWorksheet;
        ws.rows.emplace();
        for (int n = 1; n <= count; ++n)
            AddWorksheet(*ws.rows, n);
        PutFieldRecord(group + kWorksheetTagBase, std::move(ws));
    }
    ScreenSection = 78;
    ScreenItem = 40;
    ScreenHistory.clear();
    for (int s = 7803; s <= 7859; ++s)
        ScreenHistory.push_back(s);
}

class Folder {
public:
    Folder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ftbbench.XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        path = tmpl;
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

class QuietPrompts final : public Prompts {
public:
    PromptAnswer Message(PromptIcon, PromptButtons, PromptAnswer a, const std::string&, const std::string& text) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::abort();  // a benchmark of failures measures nothing
        return a;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override { return {}; }
};

void BM_OpenLargeFile(benchmark::State& state)
{
    QuietPrompts prompts;
    SetPrompts(&prompts);
    Folder folder;
    const std::string file = folder.path + "/LARGE.TAX";
    BuildLargeStore();
    if (SaveDataFile(file) != 0)
        std::abort();
    const auto size = std::filesystem::file_size(file);
    for (auto _ : state) {
        // The module opens into a new, empty store.
        state.PauseTiming();
        FreeFieldStore();
        CreateFieldStore();
        state.ResumeTiming();
        if (OpenDataFile(file) != kOpenReadToEnd)
            std::abort();
    }
    state.counters["file_bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    SetPrompts(nullptr);
}
BENCHMARK(BM_OpenLargeFile)->Unit(benchmark::kMillisecond);

// Includes flushing the new file, the backup copy and the folder to the disk.
void BM_SaveLargeFile(benchmark::State& state)
{
    QuietPrompts prompts;
    SetPrompts(&prompts);
    Folder folder;
    const std::string file = folder.path + "/LARGE.TAX";
    BuildLargeStore();
    for (auto _ : state) {
        if (SaveDataFile(file) != 0)
            std::abort();
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
    SetPrompts(nullptr);
}
BENCHMARK(BM_SaveLargeFile)->Unit(benchmark::kMillisecond);

// The same save with the flushes left out: the save's own work, without the disk's latency.
class NoFlush final : public SaveFileOps {
public:
    int Fsync(int) override { return 0; }
};

void BM_SaveLargeFileWithoutFlush(benchmark::State& state)
{
    NoFlush ops;
    SetSaveFileOps(&ops);
    BM_SaveLargeFile(state);
    SetSaveFileOps(nullptr);
}
BENCHMARK(BM_SaveLargeFileWithoutFlush)->Unit(benchmark::kMillisecond);

// The check value of the family benefit answers alone, as each save writes it and each open compares
// it: beside BM_SaveLargeFileWithoutFlush and BM_OpenLargeFile, its share of their cost.
void BM_StampFamilyCheck(benchmark::State& state)
{
    BuildLargeStore();
    for (auto _ : state)
        StampFamilyCheck(0);
}
BENCHMARK(BM_StampFamilyCheck)->Unit(benchmark::kMillisecond);

void BM_VerifyFamilyCheck(benchmark::State& state)
{
    BuildLargeStore();
    StampFamilyCheck(0);
    for (auto _ : state)
        if (VerifyFamilyCheck().state != FamilyCheckState::Match)
            std::abort();
}
BENCHMARK(BM_VerifyFamilyCheck)->Unit(benchmark::kMillisecond);

void BM_BuildAndLoadPlainOnly(benchmark::State& state)
{
    BuildLargeStore();
    const SecureBytes plain = BuildPlainData();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildPlainData());
        LoadPlainData(plain);
    }
    state.counters["plain_bytes"] = static_cast<double>(plain.size());
}
BENCHMARK(BM_BuildAndLoadPlainOnly)->Unit(benchmark::kMillisecond);

SecureBytes Buffer(std::size_t size)
{
    SecureBytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return b;
}

// The project's cipher: key schedule, one pass over the full blocks, the final block.
void BM_EncipherBytes(benchmark::State& state)
{
    const SecureBytes plain = Buffer(static_cast<std::size_t>(state.range(0)));
    const FileKey key = MakeKey("123456782");
    for (auto _ : state)
        benchmark::DoNotOptimize(EncipherBytes(plain, key));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}

void BM_DecipherBytes(benchmark::State& state)
{
    const FileKey key = MakeKey("123456782");
    const SecureBytes enciphered = EncipherBytes(Buffer(static_cast<std::size_t>(state.range(0))), key);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecipherBytes(enciphered, key));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * enciphered.size()));
}

// The library alone, with the same work around it as the project's cipher does per call (the
// cipher fetched once, then per call a new keyed context, a wiping output buffer, one update over
// the same bytes, the context freed): the difference to BM_EncipherBytes is the project's own code.
void BM_RawEvpEncipher(benchmark::State& state)
{
    const SecureBytes plain = Buffer(static_cast<std::size_t>(state.range(0)) / 8 * 8);
    const FileKey key = MakeKey("123456782");
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
    for (auto _ : state) {
        SecureBytes out(plain.size());
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex2(ctx, cipher, key.bytes.data(), nullptr, nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        int n = 0;
        EVP_EncryptUpdate(ctx, out.data(), &n, plain.data(), static_cast<int>(plain.size()));
        benchmark::DoNotOptimize(out.data());
        EVP_CIPHER_CTX_free(ctx);
    }
    EVP_CIPHER_free(cipher);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}

void BM_MakeKey(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeKey("123456782"));
}
BENCHMARK(BM_MakeKey);

// The large file's size, and a megabyte.
BENCHMARK(BM_EncipherBytes)->Arg(150 << 10)->Arg(1 << 20);
BENCHMARK(BM_RawEvpEncipher)->Arg(150 << 10)->Arg(1 << 20);
BENCHMARK(BM_DecipherBytes)->Arg(150 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
