// Writes the fuzzer's seed corpus into the folder given: a few small valid data files, each as
// plain bytes and enciphered with the fuzzer's key.
#include <cstdio>
#include <fstream>
#include <string>

#include "cipher.h"
#include "data_format.h"
#include "field_store.h"
#include "run_state.h"

namespace {

// Serializes whatever the store holds at the moment of the call and writes it twice into the
// folder: as plain bytes to NAME.plain and enciphered to NAME.tax, with the key made from the same
// string the fuzzer uses, so the fuzzer can decipher the .tax seeds.
void Write(const std::string& dir, const std::string& name)
{
    const SecureBytes plain = BuildPlainData();
    const SecureBytes enciphered = EncipherBytes(plain, MakeKey("123456782"));
    std::ofstream(dir + "/" + name + ".plain", std::ios::binary)
        .write(reinterpret_cast<const char*>(plain.data()), static_cast<std::streamsize>(plain.size()));
    std::ofstream(dir + "/" + name + ".tax", std::ios::binary)
        .write(reinterpret_cast<const char*>(enciphered.data()), static_cast<std::streamsize>(enciphered.size()));
}

// The row number is narrowed to a 16-bit integer, so callers keep it small.
WorksheetRow Row(int number, int tag, FieldValue value)
{
    WorksheetRow row;
    row.number = static_cast<std::int16_t>(number);
    row.tag = tag;
    row.value = std::move(value);
    return row;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the folder; anything else prints usage and exits with status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];

    // The store is created once and never cleared, so each later seed holds every field set for
    // the seeds before it, plus its own.
    CreateFieldStore();
    Write(dir, "empty");

    SetFieldStr(1, "123 456 782");
    SetFieldInt(960, 60012);
    SetFieldStr(1300, "EI");
    Write(dir, "minimal");

    ScreenSection = 78;
    ScreenItem = 12;
    ScreenHistory = {7803, 7804, 7812};
    SetFieldVal(96, 52345.5L);
    SetFieldType(126, dtCurrencyCnt);
    SetFieldVal(126, -17.25L);
    SetFieldChecked(9);
    SetFieldStr(300, "Smith");
    SetFieldStr(301, "A text of more than nine characters");
    SetFieldLst(399, FieldList{"first note", "", "third"});
    Write(dir, "types");

    // The worksheet's values are built by hand in their stored forms, and its six rows share row
    // numbers 1 and 2 under different tags.
    FieldValue rows;
    rows.type = dtWorksheet;
    FieldValue text;
    text.type = dtString;
    text.text = "Worksheet No 1";
    FieldValue list;
    list.type = dtList;
    list.list = FieldList{"01/07/2002", "30/06/2003"};
    FieldValue check;
    check.type = dtCheckbox;
    check.bytes[0] = 1;
    FieldValue amount;
    amount.type = dtCurrency;
    amount.bytes = ExtendedToBytes(1000);
    FieldValue small;
    small.type = dtSmallStr;
    small.bytes = {5, '1', '/', '0', '7', '/'};
    rows.rows = std::vector<WorksheetRow>{Row(1, 1102, amount), Row(1, 1101, small), Row(1, 710, text),
                                          Row(2, 1105, check), Row(2, 1104, list), Row(2, 710, text)};
    PutFieldRecord(773, rows);
    Write(dir, "worksheets");
    return 0;
}
