/*
 * Finds a screen number by scanning the table in order, so the first matching entry wins, and
 * builds the screen through its creator; no entry or no creator yields nullptr.
 */
#include "screen_factory.h"

#include "child_form.h"

const TScreenClass* FindScreenClass(TScreenTable table, int number)
{
    for (const TScreenClass& entry : table) {
        if (entry.number == number)
            return &entry;
    }
    return nullptr;
}

TChildForm* CreateScreen(TScreenTable table, int number)
{
    const TScreenClass* entry = FindScreenClass(table, number);
    if (!entry || !entry->create)
        return nullptr;
    return entry->create();
}

TChildForm* CreateScreen(int number) { return CreateScreen(ModuleScreenTable(), number); }
