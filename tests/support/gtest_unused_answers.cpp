// GoogleTest runners: an answer queued on the scripted prompts and never taken fails the test that
// queued it.
#include <gtest/gtest.h>

#include "scripted_prompts.h"

namespace {

const bool installed = [] {
    ScriptedPrompts::SetUnusedAnswerHandler([](const std::string& what) { ADD_FAILURE() << what; });
    return true;
}();

}  // namespace
