// Shared by the suites of deletion integrity, personalisation, the clearing confirmations and the
// maintenance progress: a fresh store built as the screens leave it, prompts that fail the test on
// any box nobody expected, and readable failures for lists.
#pragma once

#include <QTest>

#include <string>
#include <vector>

#include "family_builder.h"
#include "field_store.h"
#include "scripted_prompts.h"
#include "validation.h"

namespace QTest {
template <>
inline char* toString<FieldList>(const FieldList& list)
{
    QByteArray text = "{";
    for (std::size_t i = 0; i < list.size(); ++i)
        text += (i ? ", \"" : "\"") + QByteArray(list[i].c_str()) + '"';
    return qstrdup((text + '}').constData());
}
template <>
inline char* toString<std::string>(const std::string& text)
{
    return qstrdup(QByteArray(text.c_str()).toPercentEncoding(" ,.:;!?()\"'<>*-=/").constData());
}
}  // namespace QTest

namespace extras {

using fixture::Family;

// A fresh store and history; prompts installed for the test's lifetime.
struct Store {
    Store()
    {
        ScreenHistory.clear();
        prompts.onUnexpected = [](const std::string& what) { QTest::qFail(what.c_str(), __FILE__, __LINE__); };
    }
    ~Store() { ScreenHistory.clear(); }

    Family family;
    ScriptedPrompts prompts;
};

inline FieldList ListOf(int tag) { return GetFieldLst(tag).value_or(FieldList{}); }
// The list of `tag` in worksheet `number` (1-based) of the group.
inline FieldList SheetList(int group, int number, int tag) { return WorksheetList(group, number - 1, tag); }

}  // namespace extras
